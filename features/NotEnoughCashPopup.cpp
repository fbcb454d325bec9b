/*
 * Offers soft currency in return for watching an advert, with a refuse button that appears only
 * after a delay. CreatePrefab builds the template, OnCloned points the copy at its own buttons,
 * and Awake connects them to Watch and Refuse. Init runs the delay for each opening.
 */
#include "features/NotEnoughCashPopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;

// Without this the copy's references would still name the template's buttons; a new reference to a
// child belongs in this list too.
void NotEnoughCashPopup::OnCloned(const engine::CloneMap& map) { LiveUi::Remap(map, buttonAds, buttonNoThank); }

void NotEnoughCashPopup::Awake() {
    // The handlers hold a Ref and test it, so a late click on a destroyed popup does nothing.
    engine::Ref<NotEnoughCashPopup> self(this);
    if (buttonAds) buttonAds->onClick.AddListener(this, [self] { if (self) self->Watch(); });
    if (buttonNoThank) buttonNoThank->onClick.AddListener(this, [self] { if (self) self->Refuse(); });
}

void NotEnoughCashPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Hidden before the timer starts, so the button cannot be pressed until kDelayRefuse has
    // passed.
    LiveUi::Show(buttonNoThank.get(), false);
    engine::Ref<NotEnoughCashPopup> self(this);
    StartCoroutine(KivFramework::Utility::CRDelayFunction(kDelayRefuse, [self] {
        if (self) LiveUi::Show(self->buttonNoThank.get(), true);
    }));
}

void NotEnoughCashPopup::Watch() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    // The reward callback captures nothing, so the credit does not depend on this popup still
    // existing. Watch itself leaves the popup open.
    GameAds::ShowRewardAds(this, kAdvertItem, [] {
        if (GameData* data = GameData::I()) data->AddSoftCurrency(GlobalInfo::RewardCashAds, "Use Ads");
    }, nullptr);
}

void NotEnoughCashPopup::Refuse() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
    Pop();
}

std::unique_ptr<engine::GameObject> NotEnoughCashPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<NotEnoughCashPopup>(root, "NotEnoughCashPopup");
    engine::GameObject* h = LiveUi::MakeHolder(root.get())->gameObject();
    popup->buttonAds = LiveUi::MakeButton(h, "buttonAds", {0.f, -200.f});
    // LivePopupPolicy finds this button by its name, so renaming it means changing both places.
    popup->buttonNoThank = LiveUi::MakeButton(h, "buttonNoThank", {0.f, -400.f});
    return root;
}

void NotEnoughCashPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &NotEnoughCashPopup::CreatePrefab); }
