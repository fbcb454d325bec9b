/*
 * Init copies the pack from the opening parameters and fills the labels; each press then runs from
 * Watch through the advert to OnWatched, which raises the pack's count and either redraws the
 * counter or unlocks the fighters and closes. The count lives in GameData under indexPack, not in
 * the popup, so Init has to set indexPack before it calls UpdateCounter.
 */
#include "features/PackPopup.h"

#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/Debug.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;

// CreatePrefab fills these references with the template's own objects; remapping points a clone at
// its own copies, so a new Ref field has to be listed here too.
void PackPopup::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, localizeNamePack, imagePack, buttongAds, localizeButtonAds, paraLocalButtonAds, buttonNoThank,
                  mostPopularObject, discountObject);
}

void PackPopup::Awake() {
    engine::Ref<PackPopup> self(this);
    if (buttongAds) buttongAds->onClick.AddListener(this, [self] { if (self) self->Watch(); });
    if (buttonNoThank) buttonNoThank->onClick.AddListener(this, [self] {
        if (!self) return;
        if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
        self->Pop();
    });
}

void PackPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // The record is copied, so the popup does not rely on the parameters after Init. With none
    // given, dataPack keeps what it held before.
    if (const auto* record = KivFramework::UI::GetParam<PackMergeRecord>(initParams, 0)) dataPack = *record;
    else engine::Debug::LogError("PackPopup: no pack given");
    indexPack = dataPack.id;
    if (localizeNamePack) localizeNamePack->SetTerm(dataPack.namePack);
    LiveUi::Show(mostPopularObject.get(), dataPack.isShowMostPopular);
    LiveUi::Show(discountObject.get(), dataPack.isShowDiscount);
    UpdateCounter();
    // Hidden on each Init, because an earlier opening's delay may have left it visible.
    LiveUi::Show(buttonNoThank.get(), false);
    engine::Ref<PackPopup> self(this);
    StartCoroutine(KivFramework::Utility::CRDelayFunction(GlobalInfo::DelayShowNoThanks, [self] {
        if (self) LiveUi::Show(self->buttonNoThank.get(), true);
    }));
}

void PackPopup::UpdateCounter() {
    // A pack that needs 0 or 1 adverts has no progress worth showing, so the counter parameter is
    // not set for it.
    if (dataPack.numberAds < 2) {
        if (localizeButtonAds) localizeButtonAds->SetTerm("FREE");
        return;
    }
    const GameData* data = GameData::I();
    LiveUi::SetParameter(paraLocalButtonAds.get(), "number",
                         LiveUi::Counter(data ? data->GetAmountSpendToUsePackMerge(indexPack) : 0, dataPack.numberAds, false));
}

void PackPopup::Watch() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    engine::Ref<PackPopup> self(this);
    GameAds::ShowRewardAds(this, "Character", [self] { if (self) self->OnWatched(); }, nullptr);
}

void PackPopup::OnWatched() {
    GameData* data = GameData::I();
    // An advert that ends after the popup was hidden is not counted.
    if (!data || !gameObject()->activeInHierarchy()) return;
    data->AddAmountSpendToUsePackMerge(indexPack);
    // The new count is read back after the increment. With numberAds 3, the first two adverts only
    // redraw the counter and the third goes on to the rewards.
    if (data->GetAmountSpendToUsePackMerge(indexPack) < dataPack.numberAds) {
        UpdateCounter();
        return;
    }
    for (const RewardInfor& r : dataPack.rewards)
        if (r.typeReward == "Character") data->UnlockFighter(r.indexCharacterIfSkin, 0, "Use Pack Merge", true);
    Pop();
}

std::unique_ptr<engine::GameObject> PackPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<PackPopup>(root, "PackPopup");
    engine::GameObject* h = LiveUi::MakeHolder(root.get())->gameObject();
    popup->localizeNamePack = LiveUi::MakeLabel(h, "localizeNamePack", {0.f, 600.f});
    popup->imagePack = LiveUi::MakeIcon(h, "imagePack", {0.f, 200.f});
    popup->buttongAds = LiveUi::MakeButton(h, "buttongAds", {0.f, -300.f});
    // One label serves both references: it takes the "FREE" term or the number parameter.
    engine::Localize* label = LiveUi::MakeLabel(popup->buttongAds->gameObject(), "localizeButtonAds");
    popup->localizeButtonAds = label;
    popup->paraLocalButtonAds = label;
    popup->buttonNoThank = LiveUi::MakeButton(h, "buttonNoThank", {0.f, -500.f});
    popup->mostPopularObject = LiveUi::MakeObject(h, "mostPopularObject", {-300.f, 600.f});
    popup->discountObject = LiveUi::MakeObject(h, "discountObject", {300.f, 600.f});
    return root;
}

void PackPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &PackPopup::CreatePrefab); }
