/*
 * Counts watched adverts towards a pack and grants it when the count reaches Needed. The count,
 * the ownership flag and the day of the first showing are kept in GameData, so the popup itself
 * holds no progress and Init rebuilds its look from there on each push. A click goes through Watch
 * to the advert service, whose reward callback ends in OnWatched, the one place where progress is
 * made.
 */
#include "features/UltimateFusionPackPopup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Button.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "foundation/Utility.h"
#include "services/GameAds.h"
#include "state/GameData.h"

#include <algorithm>

using KivFramework::UI::CanvasManager;

void UltimateFusionPackPopup::OnCloned(const engine::CloneMap& map) {
    // The label's reference is carried over with the buttons, so UpdateCounter writes to the
    // clone's own text.
    LiveUi::Remap(map, buttonAds, buttonClose, textSuccessfulObject, mostPopularObject, paraLocalizeTextAds);
}

void UltimateFusionPackPopup::Awake() {
    engine::Ref<UltimateFusionPackPopup> self(this);
    if (buttonAds) buttonAds->onClick.AddListener(this, [self] { if (self) self->Watch(); });
    if (buttonClose) buttonClose->onClick.AddListener(this, [self] { if (self) self->Pop(); });
}

int UltimateFusionPackPopup::Needed() {
    const GameAds* ads = GameAds::I();
    // The floor of 1 also covers a missing advert service and a configured amount of 0 or less, so
    // the pack is not granted without at least one advert.
    return std::max(1, ads ? ads->amountAdsUnlockUltimateFusionPack : 1);
}

void UltimateFusionPackPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    GameData* data = GameData::I();
    // A negative value means that no first showing is stored yet. Later openings find a day number
    // there and leave it unchanged.
    if (data && data->DateFirstShowUltimateFusionPack() < 0)
        data->SetDateFirstShowUltimateFusionPack(GameData::DayOfYear(KivFramework::Utility::GetCurrentDate()));
    // Without GameData the pack counts as not owned, and the advert button is shown.
    const bool owned = data && data->HasUnlockAllFighterFusion();
    LiveUi::Show(textSuccessfulObject.get(), owned);
    LiveUi::Show(buttonAds.get(), !owned);
    UpdateCounter();
}

void UltimateFusionPackPopup::UpdateCounter() {
    const GameData* data = GameData::I();
    // Without GameData the counter starts from 0, and the needed amount is still shown.
    LiveUi::SetParameter(paraLocalizeTextAds.get(), "number",
                         LiveUi::Counter(data ? data->NumberAdsUnlockUltimateFusionPack() : 0, Needed()));
}

void UltimateFusionPackPopup::Watch() {
    // The reward may arrive after the popup is gone, and then the callback does nothing.
    engine::Ref<UltimateFusionPackPopup> self(this);
    GameAds::ShowRewardAds(this, kAdvertItem, [self] { if (self) self->OnWatched(); }, nullptr);
}

void UltimateFusionPackPopup::OnWatched() {
    GameData* data = GameData::I();
    // An advert that ends after the pack was completed counts nothing more.
    if (!data || data->HasUnlockAllFighterFusion()) return;
    data->SetNumberAdsUnlockUltimateFusionPack(data->NumberAdsUnlockUltimateFusionPack() + 1);
    // With 3 needed and 1 stored, this advert makes it 2 and only the counter changes; the next
    // one makes it 3, fails this test and goes on to the grant.
    if (data->NumberAdsUnlockUltimateFusionPack() < Needed()) {
        UpdateCounter();
        return;
    }
    // Set before the boosters are given, so another reward callback returns at the top and they
    // are granted once.
    data->SetHasUnlockAllFighterFusion(true);
    if (const GameAds* ads = GameAds::I(); ads && ads->HasAddBoosterOnUltimateFusionPack()) {
        data->GainBooster(BoosterType::HP, 1);
        data->GainBooster(BoosterType::POWER, 1);
        data->GainBooster(BoosterType::COIN, 1);
    }
    // Brings the label to its final count before the button that carries it is hidden.
    UpdateCounter();
    LiveUi::Show(buttonAds.get(), false);
    LiveUi::Show(textSuccessfulObject.get(), true);
}

std::unique_ptr<engine::GameObject> UltimateFusionPackPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<UltimateFusionPackPopup>(root, "UltimateFusionPackPopup");
    engine::GameObject* h = LiveUi::MakeHolder(root.get())->gameObject();
    popup->buttonAds = LiveUi::MakeButton(h, "buttonAds", {0.f, -300.f});
    // The counter is a child of the advert button, so it disappears with it.
    popup->paraLocalizeTextAds = LiveUi::MakeLabel(popup->buttonAds->gameObject(), "paraLocalizeTextAds");
    popup->buttonClose = LiveUi::MakeButton(h, "buttonClose", {400.f, 800.f});
    // Sits where the advert button was, since the two are shown in turn.
    popup->textSuccessfulObject = LiveUi::MakeText(h, "textSuccessfulObject", {0.f, -300.f})->gameObject();
    popup->mostPopularObject = LiveUi::MakeObject(h, "mostPopularObject", {0.f, 400.f});
    return root;
}

void UltimateFusionPackPopup::RegisterPrefab() {
    CanvasManager::RegisterTemplate(kIdentifier, &UltimateFusionPackPopup::CreatePrefab);
}
