/*
 * Runs the season event menu, which holds a candy track and an advert track and leaves the reward
 * cells to them. Awake wires the buttons and links the tracks to this menu, Init refreshes them at
 * opening, and UpdateEventUI does so again on request. Init also arranges for the hub canvas to
 * become transparent, and Back makes it opaque again before closing.
 */
#include "features/EventSeasonPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/EventGroupItem.h"
#include "features/LiveHubHooks.h"
#include "features/LiveUi.h"
#include "foundation/CanvasManager.h"
#include "services/GameAds.h"
#include "state/AudioManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"

using KivFramework::UI::CanvasManager;

void EventSeasonPopup::OnCloned(const engine::CloneMap& map) {
    LiveUi::Remap(map, Holder, topBar, BackButton, BgButton, topBackgroundNormalObject, topBackgroundNoelObject,
                  imageBackground, cheatObject, buttonShowAds, textButtonShowAds);
    // The tracks sit in a vector, so they are remapped apart from the single references; otherwise
    // the copy would drive the template's tracks.
    engine::RemapAll(EventGroupList, map);
}

void EventSeasonPopup::Awake() {
    engine::Ref<EventSeasonPopup> self(this);
    if (BackButton) BackButton->onClick.AddListener(this, [self] { if (self) self->Back(); });
    if (BgButton) BgButton->onClick.AddListener(this, [self] { if (self) self->HideAllInfoBoxes(); });
    LiveUi::Show(topBackgroundNoelObject.get(), GameManager::isNoelEvent);
    LiveUi::Show(topBackgroundNormalObject.get(), !GameManager::isNoelEvent);
    for (auto& track : EventGroupList)
        if (track) track->parentMenu = this;
#ifdef FUSECLASH_DEVELOPER_CHEATS
    if (buttonShowAds) buttonShowAds->onClick.AddListener(this, [self] { if (self) self->ToggleShowAds(); });
#endif
    LiveUi::Show(cheatObject.get(), false);
}

void EventSeasonPopup::ToggleShowAds() {
    showAds = !showAds;
    for (auto& track : EventGroupList)
        if (track) track->showAds = showAds;
    // The label names what the next press switches to, not the current state: once showAds is true
    // it reads "SkipAds".
    LiveUi::SetText(textButtonShowAds.get(), showAds ? "SkipAds" : "ShowAds");
}

void EventSeasonPopup::Init(const KivFramework::UI::InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    if (!parentMenu) parentMenu = CanvasManager::GetMenu(GlobalInfo::UIChooseFighterMenu);
    const auto* next = KivFramework::UI::GetParam<std::function<void()>>(initParams, 0);
    // Replaced at each opening, so an action from an earlier one cannot run when this one closes.
    mNextAction = next ? *next : nullptr;
    GameData* data = GameData::I();
    // Until the battle-pass help has been seen, the advert track counts from this opening on.
    if (data && !data->HasShowTutorialBattlePass())
        if (GameAds* ads = GameAds::I()) ads->ResetAdsRewardViewed();
    // The hub's alpha is set to 0 in the callback given to the fade, not directly here. Back has
    // to restore it to 1, or the hub would stay invisible after this menu.
    if (GlobalInfo::IsInstanceValid())
        GlobalInfo::I()->AnimFadePopup(Holder.get(), false, [] { LiveHubHooks::SetCanvasAlpha(0.f); });
    for (auto& track : EventGroupList)
        if (track) track->UpdateUI(false);
}

// Refreshes the tracks at once or after a zero-second delay. The closure holds a Ref because the
// popup may be destroyed before a delayed refresh runs.
void EventSeasonPopup::UpdateEventUI(bool waitNextFrame) {
    engine::Ref<EventSeasonPopup> self(this);
    auto refresh = [self] {
        if (!self) return;
        for (auto& track : self->EventGroupList)
            if (track) track->UpdateUI(true);
    };
    // A coroutine needs an active object, so an inactive popup refreshes immediately even when a
    // delay was asked for.
    if (waitNextFrame && gameObject()->activeInHierarchy())
        StartCoroutine(KivFramework::Utility::CRDelayFunction(0.f, refresh));
    else
        refresh();
}

void EventSeasonPopup::HideAllInfoBoxes() {
    for (auto& track : EventGroupList)
        if (track) track->HideInfoBoxNow();
}

void EventSeasonPopup::Back() {
    if (AudioManager::IsInstanceValid()) AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
    GameAds::EventOnAdsViewedIncrease.Invoke();
    LiveHubHooks::SetCanvasAlpha(1.f);
    // Moved out and cleared before Pop, so the action runs once, after the menu has closed, and no
    // member is read after Pop.
    auto next = std::move(mNextAction);
    mNextAction = nullptr;
    Pop();
    if (next) next();
}

std::unique_ptr<engine::GameObject> EventSeasonPopup::CreatePrefab() {
    std::unique_ptr<engine::GameObject> root;
    auto* popup = LiveUi::MakeRoot<EventSeasonPopup>(root, "EventSeasonPopup");
    engine::CanvasGroup* holder = LiveUi::MakeHolder(root.get());
    popup->Holder = holder;
    engine::GameObject* h = holder->gameObject();
    popup->BgButton = LiveUi::MakeButton(h, "BgButton", {0.f, -880.f}, {1000.f, 40.f});
    popup->topBar = LiveUi::MakeObject(h, "topBar", {0.f, 850.f});
    popup->topBackgroundNormalObject = LiveUi::MakeObject(h, "topBackgroundNormalObject");
    popup->topBackgroundNoelObject = LiveUi::MakeObject(h, "topBackgroundNoelObject");
    popup->imageBackground = LiveUi::MakeIcon(h, "imageBackground");
    // The tracks are stored in the list as well as parented to the holder; every refresh, info-box
    // and advert-switch loop goes through that list, so a track left out of it would never update.
    popup->EventGroupList.emplace_back(EventGroupItem::MakeTemplate(h, "EventGroupCandy", EventGroupType::Candy, 350.f));
    popup->EventGroupList.emplace_back(EventGroupItem::MakeTemplate(h, "EventGroupAds", EventGroupType::Ads, -250.f));
    popup->cheatObject = LiveUi::MakeObject(h, "cheatObject", {-450.f, 850.f});
    popup->buttonShowAds = LiveUi::MakeButton(popup->cheatObject.get(), "buttonShowAds", {}, {80.f, 40.f});
    popup->textButtonShowAds = LiveUi::MakeText(popup->cheatObject.get(), "textButtonShowAds");
    popup->BackButton = LiveUi::MakeButton(h, "BackButton", {400.f, 850.f});
    return root;
}

void EventSeasonPopup::RegisterPrefab() { CanvasManager::RegisterTemplate(kIdentifier, &EventSeasonPopup::CreatePrefab); }
