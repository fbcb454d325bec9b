/*
 * Counts rewarded adverts towards the VIP battle pass and unlocks it once the count reaches the
 * configured price. Awake wires the two buttons, Init refreshes the label and delays the refuse
 * button, and Watch runs the advert and applies its reward. The count and the VIP flag are held in
 * GameData, not in the popup, so reopening it carries on from the adverts already counted.
 */
#include "features/BattlePassUnlockVipPopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "features/EventSeasonNewPopup.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameRemoteConfig.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;

namespace {
// Falls back to 15 adverts when remote config isn't up. It is read afresh by both the counter
// label and the unlock test, so the two go by the same source.
int VipPrice() {
    return GameRemoteConfigSingleton::IsInstanceValid() ? GameRemoteConfigSingleton::I()->BattlePassVipPrice() : 15;
}
void Click() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}
}  // namespace

void BattlePassUnlockVipPopup::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, buttonUnlockByAds, paraLocalizeAdsAmount, buttonNoThank);
}

void BattlePassUnlockVipPopup::Awake() {
    engine::Ref<BattlePassUnlockVipPopup> self(this);
    if (buttonUnlockByAds) buttonUnlockByAds->onClick.AddListener(this, [self] { if (self) self->Watch(); });
    if (buttonNoThank) buttonNoThank->onClick.AddListener(this, [self] {
        if (!self) return;
        Click();
        self->Pop();
    });
}

void BattlePassUnlockVipPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    UpdateCounter();
    // Init hides the button on each opening, so a reused popup starts its three-second wait again.
    LiveUi::Show(buttonNoThank.get(), false);
    engine::Ref<BattlePassUnlockVipPopup> self(this);
    StartCoroutine(KivFramework::Utility::CRDelayFunction(3.f, [self] {
        if (self) LiveUi::Show(self->buttonNoThank.get(), true);
    }));
}

void BattlePassUnlockVipPopup::UpdateCounter() {
    const GameData* data = GameData::I();
    LiveUi::SetParameter(paraLocalizeAdsAmount.get(), "number", LiveUi::Counter(data ? data->NumberAdsUnlockVip() : 0, VipPrice()));
}

void BattlePassUnlockVipPopup::Watch() {
    Click();
    engine::Ref<BattlePassUnlockVipPopup> self(this);
    GameAds::ShowRewardAds(this, EventSeasonNewPopup::kAdvertItem, [self] {
        GameData* data = GameData::I();
        // The advert can finish long after the press, so GameData is fetched again here, and a
        // reward arriving once the pass is unlocked no longer counts.
        if (!data || data->HasUseVipBattlePassNew()) return;
        data->SetNumberAdsUnlockVip(data->NumberAdsUnlockVip() + 1);
        // With a price of 15, a stored 14 becomes 15 and unlocks the pass, while a stored 13
        // becomes 14 and just refreshes the counters.
        if (data->NumberAdsUnlockVip() >= VipPrice()) {
            data->SetHasUseVipBattlePassNew(true);
            GlobalInfo::actionUpdateUIWhenUnlockVip.Invoke();
            // The unlock above doesn't depend on the popup still existing; self is needed just to
            // close it, and a popup that is already inactive isn't popped again.
            if (self && self->gameObject()->activeInHierarchy()) self->Pop();
        } else {
            if (self) self->UpdateCounter();
            GlobalInfo::UpdateNumberAdsUnlockVipBattlePass.Invoke();
        }
    }, nullptr);
}

// The references set here belong to the template, so a reference added here must also be listed in
// OnCloned to be remapped for the copy.
std::unique_ptr<engine::GameObject> BattlePassUnlockVipPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<BattlePassUnlockVipPopup>(root, "BattlePassUnlockVipPopup");
    engine::GameObject* h = LiveUi::MakeHolder(root.get())->gameObject();
    popup->buttonUnlockByAds = LiveUi::MakeButton(h, "buttonUnlockByAds", {0.f, -300.f});
    popup->paraLocalizeAdsAmount = LiveUi::MakeLabel(popup->buttonUnlockByAds->gameObject(), "paraLocalizeAdsAmount");
    popup->buttonNoThank = LiveUi::MakeButton(h, "buttonNoThank", {0.f, -500.f});
    return root;
}

void BattlePassUnlockVipPopup::RegisterPrefab() {
    CanvasManager::RegisterTemplate(kIdentifier, &BattlePassUnlockVipPopup::CreatePrefab);
}
