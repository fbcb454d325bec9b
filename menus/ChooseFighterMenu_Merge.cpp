/*
 * Runs the hub screen where two heroes are picked for a merge. Init resets the visit, sets the
 * feature buttons, chooses the coming enemy and then starts two coroutines: one clears the old
 * battle map and closes the loading screen, the other plays the intro and opens the entry popups
 * one after another. Button state must be set before that popup chain, which reads it. While the
 * hub lives, Update keeps the tournament countdown, and static events switch it between the normal
 * and tournament looks. The first-visit tutorial runs on GameManager and watches the hub through a
 * Ref.
 */
#include "menus/ChooseFighterMenu_Merge.h"

#include "combat/BattleManager.h"
#include "data/AssetLookup.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigFighter.h"
#include "data/ConfigTryHeroNew.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/DailyRewardManager.h"
#include "foundation/CanvasManager.h"
#include "foundation/GameHelper.h"
#include "menus/ChooseHeroItem.h"
#include "menus/FlashScreen.h"
#include "menus/MiniMapManager.h"
#include "services/GameAds.h"
#include "services/GameServer.h"
#include "services/GameTracking.h"
#include "foundation/MyButtonSpriteAnimation.h"
#include "engine/core/Find.h"
#include "services/KivServer.h"
#include "state/AudioManager.h"
#include "state/FighterShowcase.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameRemoteConfig.h"
#include "state/GameScene.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <cmath>

using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::InitParams;

namespace {

// An unset or destroyed reference is skipped, so layouts that lack some optional parts can use the
// same code.
void Show(const engine::Ref<engine::GameObject>& go, bool show) {
    if (engine::GameObject* g = go.get()) g->SetActive(show);
}

template <typename T>
void ShowOf(const engine::Ref<T>& c, bool show) {
    if (T* t = c.get()) t->gameObject()->SetActive(show);
}

void Click() {
    if (AudioManager* a = AudioManager::I()) a->PlaySound(MenuSoundIndex::CLICK);
}

// The screen the first init value names (the loading screen, or the change-scene overlay).
BaseUIMenu* FirstScreen(const InitParams& params) {
    if (params.empty()) return nullptr;
    // The caller may pass the screen as a raw pointer, as a Ref, or as either one wrapped in
    // std::any. Each form is tried in turn, and anything else counts as no screen.
    if (auto* const* p = KivFramework::UI::GetParam<BaseUIMenu*>(params, 0)) return *p;
    if (const auto* r = KivFramework::UI::GetParam<engine::Ref<BaseUIMenu>>(params, 0)) return r->get();
    if (const auto* a = KivFramework::UI::GetParam<std::any>(params, 0)) {
        if (auto* const* p = std::any_cast<BaseUIMenu*>(a)) return *p;
        if (const auto* r = std::any_cast<engine::Ref<BaseUIMenu>>(a)) return r->get();
    }
    return nullptr;
}

}  // namespace

GameRemoteConfig* ChooseFighterMenu_Merge::RemoteConfig() {
    // Callers get null while the singleton is not valid and have to test for it; features that
    // depend on the remote config then stay off.
    return GameRemoteConfigSingleton::IsInstanceValid() ? GameRemoteConfigSingleton::I() : nullptr;
}

FighterShowcase* ChooseFighterMenu_Merge::Showcase() {
    GlobalInfo* info = GlobalInfo::I();
    return info ? info->fighterAnimationMergeController.get() : nullptr;
}

// ---- Lifecycle ----

void ChooseFighterMenu_Merge::Awake() {
    engine::Ref<ChooseFighterMenu_Merge> self(this);
    // Owned subscriptions: they die with the hub, so a destroyed hub is never called.
    subscriptions = {
        GlobalInfo::actionChooseHero.Add(this, [self](ChooseHeroItem* card) {
            if (ChooseFighterMenu_Merge* h = self.get()) h->lastChoiceTaken = h->SetChooseHero(card);
        }),
        GlobalInfo::actionHideButtonDailtRewrad.Add(this, [self] {
            if (ChooseFighterMenu_Merge* h = self.get()) h->HideButtonDailtReward();
        }),
        GlobalInfo::actionChangeTournament.Add(this, [self] {
            if (ChooseFighterMenu_Merge* h = self.get()) h->ChangeToTournament();
        }),
    };
    // These are copies of the static table pointers. Init takes them again when ConfigDataManager
    // reports a finished update, otherwise the hub and its cards would go on using the earlier
    // tables.
    configFighter = ConfigDataManager::configFighter;
    configGroupCharacterMain = ConfigDataManager::configGroupCharacterMain;
    I = this;
    for (auto& c : listFighterChoose)
        if (ChooseHeroItem* card = c.get()) card->SetConfigFighter(configFighter);
    if (AudioManager* audio = AudioManager::I()) {
        audio->SetVolumeSound.Add(this, [self](float v) {
            if (ChooseFighterMenu_Merge* h = self.get()) h->SetAudioItem(v);
        });
    }
    const GameData* data = GameData::I();
    // The listener above hears later changes only, so the present sound setting is applied once by
    // hand. Without game data the sound counts as on.
    SetAudioItem(!data || data->GetSoundStatus() ? 1.f : 0.f);

    auto bind = [this, self](const engine::Ref<engine::Button>& button, void (ChooseFighterMenu_Merge::*fn)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener(this, [self, fn] {
                if (ChooseFighterMenu_Merge* h = self.get()) (h->*fn)();
            });
    };
    bind(buttonMerge, &ChooseFighterMenu_Merge::OnClickMerge);
    // Wraps a popup button: the hub must still exist, then the click sounds, then the popup opens.
    // The merge button uses bind instead and leaves all of this to its handler.
    auto push = [this, self](const engine::Ref<engine::Button>& button, std::function<void()> open) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener(this, [self, open] {
                if (!self) return;
                Click();
                open();
            });
    };
    push(buttonSetting, [] { CanvasManager::Push(GlobalInfo::UISettingPopup); });
    push(ButtonDailyReward, [] {
        // Read at the moment of the tap, so a remote config that arrived after Awake still decides
        // which daily reward popup opens.
        const GameRemoteConfig* rc = RemoteConfig();
        CanvasManager::Push(rc && rc->NewDailyReward() ? GlobalInfo::UIDailyRewardNewPopup : GlobalInfo::UIDailyRewardPopup);
    });
    push(ButtonEventSeason, [] { CanvasManager::Push(GlobalInfo::UIEventSeasonPopup_New); });
    push(buttonEventChristmasEndless, [] { CanvasManager::Push(GlobalInfo::UIEventChristmasEndlessPopup); });
    push(buttonTournament, [self] {
        // The popup takes the closing date as its first value. It is read at the tap because
        // SetShowButtonTournament fills it in later than Awake.
        if (ChooseFighterMenu_Merge* h = self.get())
            CanvasManager::Push(GlobalInfo::UIWorldTournamentPopup, {h->DateEndTournament, h->useCheatShowButtonTournament});
    });
    push(buttonBackInTournament, [self] {
        if (ChooseFighterMenu_Merge* h = self.get()) h->BackFromTournamentToMain();
    });
    ShowOf(buttonSyncLevelConfigNew, false);
    ShowOf(buttonShowCheat, false);
    Show(cheatObject, false);
}

void ChooseFighterMenu_Merge::OnEnable() {
    engine::Ref<ChooseFighterMenu_Merge> self(this);
    // Held between OnEnable and OnDisable, so a disabled hub does not react to tournament times.
    // Init checks the button again through UpdateAllButton.
    tournamentSubscription = KivFramework::Server::GameServer::EventGetTimeTournament.Add(this, [self] {
        if (ChooseFighterMenu_Merge* h = self.get()) h->SetShowButtonTournament();
    });
}

void ChooseFighterMenu_Merge::OnDisable() {
    KivFramework::Server::GameServer::EventGetTimeTournament.Remove(tournamentSubscription);
    tournamentSubscription = 0;
}

void ChooseFighterMenu_Merge::OnDestroy() {
    for (uint64_t id : subscriptions) {
        GlobalInfo::actionChooseHero.Remove(id);
        GlobalInfo::actionHideButtonDailtRewrad.Remove(id);
        GlobalInfo::actionChangeTournament.Remove(id);
    }
    subscriptions.clear();
    if (AudioManager* audio = engine::FindObjectOfType<AudioManager>()) audio->SetVolumeSound.RemoveAll(this);
    KivFramework::Server::GameServer::EventGetTimeTournament.RemoveAll(this);
    // Cleared only while it still points here; if another hub has already registered itself in
    // Awake, its pointer must survive this one's end.
    if (I == this) I = nullptr;
}

void ChooseFighterMenu_Merge::SetAudioItem(float volume) {
    for (auto& c : listFighterChoose)
        if (ChooseHeroItem* card = c.get()) card->SetAudioVolume(volume);
}

void ChooseFighterMenu_Merge::Pop() {
    BaseUIMenu::Pop();
    if (GameManager* gm = GameManager::Live()) gm->ShowSnowUI(GameManager::isNoelEvent && GameManager::hasSnowInUINotMain);
}

// ---- Init ----

void ChooseFighterMenu_Merge::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    BattleManager::I()->SetOnOffLightMainMenu(true);
    // Kept off until CRPushPopups plays the intro, which happens after the loading screen has
    // closed. Otherwise the animation could run unseen behind it.
    if (engine::Animator* a = animatorPopup.get()) a->set_enabled(false);
    hasUseTryHero = false;
    flashScreen = FirstScreen(initParams);
    hasChangeLevel = false;
    ShowTournamentLook(false);
    // A visit always starts shown and touchable, whatever an earlier visit left.
    if (engine::CanvasGroup* h = Holder.get()) {
        h->set_alpha(1.f);
        h->interactable = true;
    }

    // Coming from the loading screen, the snow waits until that screen is gone; from any other
    // screen it is set at once.
    if (dynamic_cast<FlashScreen*>(flashScreen.get())) StartCoroutine(SetSnow(flashScreen));
    else if (GameManager* gm = GameManager::Live()) gm->ShowSnowUI(GameManager::isNoelEvent && GameManager::hasSnowInMain);
    ShowUINoel(GameManager::isNoelEvent);

    for (auto& c : listFighterNew)
        if (ChooseHeroItem* card = c.get()) card->gameObject()->SetActive(false);
    if (GameManager* gm = GameManager::Live()) gm->HideCharacterUI();
    BattleManager::I()->HideVideoPlayer();
    listCharacterMergeHasShow.clear();
    hasEffectShowNew = false;
    indexGroup = 0;
    if (GlobalInfo* info = GlobalInfo::I()) info->ShowFighterAnimationMergeController(true);
    if (FighterShowcase* s = Showcase()) {
        s->ShowItem(true);
        s->ShowCharacterMerge(false);
    }
    isLevelSetGroup = false;

    if (ConfigDataManager* tables = engine::FindObjectOfType<ConfigDataManager>()) {
        // Each finished flag works once: the new table is taken, then the flag is cleared so later
        // visits don't repeat the work. The cards hold their own table pointer and must be given
        // the new one as well.
        if (tables->FinishUpdateGroupCharacterMain()) {
            configGroupCharacterMain = ConfigDataManager::configGroupCharacterMain;
            tables->FinishUpdateGroupCharacterMain(false);
        }
        if (tables->FinishUpdateConfigFighter()) {
            configFighter = ConfigDataManager::configFighter;
            for (auto& c : listFighterChoose)
                if (ChooseHeroItem* card = c.get()) card->SetConfigFighter(configFighter);
            tables->FinishUpdateConfigFighter(false);
        }
    }

    // On a first visit, or with nothing new to show, the characters are updated now. On a later
    // visit with a new character the hub is made untouchable instead, and CRPushPopups runs the
    // update after its last popup, so the effect isn't hidden behind popups.
    const bool firstInit = isFirstInit;
    hasEffectShowNew = SetCharacterShow();
    if (!firstInit && hasEffectShowNew) {
        if (engine::CanvasGroup* h = Holder.get()) h->interactable = false;
    } else {
        RunUpdateCharacter(hasEffectShowNew);
    }

    ShowOf(tutorialBackground, false);
    ShowOf(tutorialCircle, false);
    Show(tutorialObject, false);
    isTutorialShown = false;
    ShowOf(buttonMerge, false);
    for (auto& c : listFighterChoose)
        if (ChooseHeroItem* card = c.get()) card->ResetItem();
    if (FighterShowcase* s = Showcase()) s->SetRandomSkinAllItem();
    // -1 means that nothing is chosen. Items and heroes are cleared together with the cards' own
    // state, so no half of an earlier pair remains.
    indexItemA = indexItemB = indexHeroA = indexHeroB = -1;
    hasClickItemHero = false;

    GlobalInfo::IsShowReplay = true;
    if (GameData* data = GameData::I()) data->ResetCurrentBooster();
    if (GameManager::isInsertLevelBoss)
        if (GameRemoteConfig* rc = RemoteConfig()) rc->SetIndexLevelInsertLevelBoss();

    // Has to come before CRPushPopups: the chain decides on the battle pass and tournament popups
    // by whether these buttons are active, and passes on the tournament end date found here.
    UpdateAllButton();
    UpdateBattle();
    StartCoroutine(CRLoadThread());
    isChainRunning = false;
    StartCoroutine(CRPushPopups());
}

// Takes a Ref so that a screen destroyed while open ends the wait just as a closed one does.
engine::Routine ChooseFighterMenu_Merge::SetSnow(engine::Ref<BaseUIMenu> screen) {
    while (screen && screen->gameObject()->activeInHierarchy()) co_await engine::NextFrame();
    if (GameManager* gm = GameManager::Live()) gm->ShowSnowUI(GameManager::isNoelEvent && GameManager::hasSnowInMain);
}

void ChooseFighterMenu_Merge::ShowUINoel(bool isNoel) {
    engine::GameObject* snow = snowButtonMergeObject.get();
    // The snow object's own active state serves as the memory of the current look. If it already
    // matches, or there is no such object, the background and the battle pass icon are left alone
    // too.
    if (!snow || snow->activeSelf() == isNoel) return;
    snow->SetActive(isNoel);
    Show(backgroundNoelObject, isNoel);
    if (engine::Image* i = imageButtonEventSeason.get())
        i->sprite = AssetLookup::Sprite(isNoel ? spriteBattlePassNoel : spriteBattlePassNormal);
}

engine::Routine ChooseFighterMenu_Merge::CRLoadThread() {
    BattleManager* battle = BattleManager::I();
    if (engine::GameObject* rig = battle->GameInputController.get()) rig->SetActive(false);
    // A battle map still active from the last match goes; the game scene stays.
    if (engine::Scene* active = engine::SceneManager::GetActiveScene();
        active && active->buildIndex() != GameScene::kStartSceneIndex && active->buildIndex() != GameScene::kGameSceneIndex)
        engine::SceneManager::UnloadSceneAsync(active);
    if (GameManager* gm = GameManager::Live()) gm->GetRandomConfigMapIem();
    // The loading screen stays up for this frame, covering the unload request and the map draw.
    // Closing it afterwards also lets the popup chain go on, since that waits for the same screen.
    co_await engine::NextFrame();
    engine::RenderSettings::fogColor = engine::Color(1.f, 1.f, 1.f, 1.f);
    if (BaseUIMenu* flash = flashScreen.get()) CanvasManager::PopSelf(flash);
}

// ---- Entry popup chain ----

BaseUIMenu* ChooseFighterMenu_Merge::PushPopup(std::string_view identifier, const InitParams& params) {
    BaseUIMenu* screen = CanvasManager::Push(identifier, params);
    // A screen that did not open, or is not active, is returned as null. WaitClosed then finishes
    // at once and the chain moves on instead of hanging.
    return screen && screen->gameObject()->activeInHierarchy() ? screen : nullptr;
}

engine::Routine ChooseFighterMenu_Merge::WaitClosed(engine::Ref<BaseUIMenu> screen) {
    while (screen && screen->gameObject()->activeInHierarchy()) co_await engine::NextFrame();
}

std::vector<std::string> ChooseFighterMenu_Merge::PushedScreens() {
    return {GlobalInfo::UIEventSeasonPopup_New, GlobalInfo::UIDailyRewardPopup, GlobalInfo::UIDailyRewardNewPopup,
            GlobalInfo::UITutorialBattlePassPopup, GlobalInfo::UIRatePopup, GlobalInfo::UIBossEventPopup,
            GlobalInfo::UIUltimateFusionPackPopup, GlobalInfo::UITryNewHeroPopup, GlobalInfo::UIWorldTournamentPopup,
            GlobalInfo::UISettingPopup, GlobalInfo::UIEventChristmasEndlessPopup, GlobalInfo::UINotEnoughCashPopup,
            GlobalInfo::UIMergeMenu};
}

engine::Routine ChooseFighterMenu_Merge::CRPushPopups() {
    // The steps run in a fixed order, and each one waits for its popup to close before the next
    // condition is tested. Later steps therefore see what the player did in earlier ones.
    isChainRunning = true;
    GameData* data = GameData::I();
    GameRemoteConfig* rc = RemoteConfig();
    // 1. Trial choice.
    bool hasTryNewHero = false;
    int indexHeroTry = 0;
    if (rc && rc->Feature118())
        if (ConfigTryHeroNew* tries = ConfigDataManager::configTryHeroNew) {
            const bool due = tries->IsShowPopupTryHeroNew();
            const bool any = tries->HasHeroTryNew();
            if (due && any) {
                hasTryNewHero = true;
                indexHeroTry = tries->GetRandomHeroTry();
                // The hero is drawn here although its popup comes near the end, so the video can
                // be prepared while the loading screen and earlier popups are showing.
                // indexHeroTry carries the same hero to that later step.
                if (const TryHeroNewRecord* t = tries->GetRecord(indexHeroTry))
                    BattleManager::I()->PrepareVideoClip(t->videoShowHero.name);
            }
        }
    if (flashScreen) co_await WaitClosed(flashScreen);
    // 2. Intro.
    if (AudioManager* a = AudioManager::I()) a->PlayMusic(MusicIndex::MAIN);
    if (engine::Animator* a = animatorPopup.get()) {
        a->set_enabled(true);
        a->Play("ChooseFighterMenuNew_In", true);
    }
    co_await engine::WaitForSeconds(0.23f);
    // 3. Battle pass, when a new node was reached.
    bool hasShowBattlePass = false;
    // An active button already implies the battle pass is enabled and the level reached, as
    // UpdateAllButton showed it under those conditions.
    if (ButtonEventSeason && ButtonEventSeason->gameObject()->activeSelf() && data && data->HasUnlockNewNode()) {
        hasShowBattlePass = true;
        BaseUIMenu* season = PushPopup(GlobalInfo::UIEventSeasonPopup_New);
        co_await WaitClosed(season);
    }
    // 4. Daily reward.
    const DailyRewardManager* daily = engine::FindObjectOfType<DailyRewardManager>();
    // The popup is skipped below story progress 5, on the hub's first visit, and once it has been
    // shown. Progress 5 is also where the daily button starts to appear. Init does not reset
    // isShowDailyRewardPopup, so returning to the same hub doesn't open it again.
    if (!data || data->GetStoryModeProgress() < 5 || isFirstInit || isShowDailyRewardPopup || !daily ||
        !daily->CanClaimDailyReward()) {
        isShowEventSeasonPopup = true;
    } else {
        isShowDailyRewardPopup = true;
        isShowEventSeasonPopup = false;
        BaseUIMenu* dailyPopup =
            PushPopup(rc && rc->NewDailyReward() ? GlobalInfo::UIDailyRewardNewPopup : GlobalInfo::UIDailyRewardPopup);
        co_await WaitClosed(dailyPopup);
    }
    // 5. Battle-pass help, once.
    if (!hasShowBattlePass && data && !data->HasShowTutorialBattlePass() && rc && rc->IsBattlePass() &&
        data->GetStoryLevel() >= GlobalInfo::levelShowBattlePass) {
        BaseUIMenu* season = PushPopup(GlobalInfo::UIEventSeasonPopup_New);
        // Opened straight on top of the season popup without a wait between them. The chain then
        // waits for the season popup underneath.
        PushPopup(GlobalInfo::UITutorialBattlePassPopup);
        data->SetHasShowTutorialBattlePass(true);
        co_await WaitClosed(season);
    }
    // 6. Rate.
    if (data && data->IsShowRatePopup()) {
        // Cleared before the popup opens, so leaving the game while it is open does not bring the
        // same request back.
        data->SetShowRate(false);
        BaseUIMenu* rate = PushPopup(GlobalInfo::UIRatePopup);
        co_await WaitClosed(rate);
    }
    // 7. Boss event.
    if (!GameManager::isInsertLevelBoss && data &&
        (GameManager::isUseBossBig ? data->IsShowBossEventPopupNew() : data->IsShowBossEventPopup())) {
        BaseUIMenu* bossEvent = PushPopup(GlobalInfo::UIBossEventPopup);
        co_await WaitClosed(bossEvent);
    }
    // 8. Ultimate fusion pack.
    if (GameAds* ads = GameAds::I(); ads && ads->HasShowUltimateFusionPack()) {
        BaseUIMenu* pack = PushPopup(GlobalInfo::UIUltimateFusionPackPopup);
        co_await WaitClosed(pack);
    }
    // 9. Trial hero.
    if (hasTryNewHero) {
        InitParams trial;
        trial.emplace_back(indexHeroTry);
        BaseUIMenu* pushed = PushPopup(GlobalInfo::UITryNewHeroPopup, trial);
        co_await WaitClosed(pushed);
    }
    // 10. World tournament, once.
    if (buttonTournament && buttonTournament->gameObject()->activeSelf() && !hasUseTryHero && data &&
        !data->HasUnlockTournament()) {
        InitParams invitation;
        invitation.emplace_back(DateEndTournament);
        invitation.emplace_back(true);
        BaseUIMenu* invite = PushPopup(GlobalInfo::UIWorldTournamentPopup, invitation);
        data->SetHasUnlockTournament(true);
        co_await WaitClosed(invite);
    }
    // 11. Close.
    isChainRunning = false;
    if (MiniMapManager* m = MiniMapHolder.get()) m->BeginSetAnimationWay();
    // Completes the split made in Init: the first visit has already updated its characters and
    // just gives up its first-visit state, while a later visit with something new runs the delayed
    // update now.
    if (isFirstInit) isFirstInit = false;
    else if (hasEffectShowNew) RunUpdateCharacter(true);
    if (GlobalInfo::IsSkipChooseFighterMenu) {
        // The flag asks for a plain visit; the hub stays touchable.
        GlobalInfo::IsSkipChooseFighterMenu = false;
        SetCanvasAlpha(1.f);
    } else if (data && !data->HasShowTutorialMainMenuMerge()) {
        // Stored before the tutorial begins, so a player who leaves halfway is not taken through
        // it again.
        data->SetHasShowTutorialMainMenuMerge(true);
        if (GameManager* gm = GameManager::Live()) {
            engine::Ref<ChooseFighterMenu_Merge> self(this);
            // GameManager hosts the coroutine because its last stage waits for the hub to become
            // inactive and still has to tidy up afterwards.
            gm->StartCoroutine(ShowTutorial(self));
        }
    }
}

// ---- Feature buttons ----

void ChooseFighterMenu_Merge::UpdateAllButton() {
    GameData* data = GameData::I();
    const int p = data ? data->GetStoryModeProgress() : 0;
    DailyRewardManager* daily = engine::FindObjectOfType<DailyRewardManager>();
    ShowOf(ButtonDailyReward, p > 4 && daily && daily->CanClaimDailyReward());
    const GameRemoteConfig* rc = RemoteConfig();
    if (rc && rc->IsBattlePass() && data && data->GetStoryLevel() >= GlobalInfo::levelShowBattlePass) {
        ShowOf(ButtonEventSeason, true);
        // Lifts an empty or negative balance to exactly 1: from 0 it adds 1, from -2 it adds 3. A
        // positive balance is left alone, so repeated visits add nothing.
        if (data->GetEventCurrency() <= 0) data->AddEventCurrency(1 - data->GetEventCurrency(), "Unlock Battle Pass");
    } else {
        ShowOf(ButtonEventSeason, false);
    }
    if (GameManager::isNoelEvent && GameManager::levelShowEventNoel >= 0 && data && daily) {
        if (data->HasGetAllRewardEventChristmas()) {
            ShowOf(buttonEventChristmasEndless, false);
        } else {
            // The time is saved before the remaining time is read, so the read below already
            // reflects a start made on this visit.
            if (p >= GameManager::levelShowEventNoel) daily->SaveTimeEventNoel();
            const double left = daily->GetTimeEventNoel();
            if (left <= 0) {
                ShowOf(buttonEventChristmasEndless, false);
            } else {
                ShowOf(buttonEventChristmasEndless, p >= GameManager::levelShowEventNoel);
                // Each visit comes through here, so the countdown of an earlier one is stopped
                // first; otherwise several would write the same text.
                StopCoroutine(eventNoelTask);
                eventNoelTask = StartCoroutine(CRCountHideEventNoel());
            }
        }
    } else {
        ShowOf(buttonEventChristmasEndless, false);
    }
    SetShowButtonTournament();
}

engine::Routine ChooseFighterMenu_Merge::CRCountHideEventNoel() {
    if (!buttonEventChristmasEndless || !buttonEventChristmasEndless->gameObject()->activeInHierarchy()) co_return;
    while (true) {
        DailyRewardManager* daily = engine::FindObjectOfType<DailyRewardManager>();
        const double left = daily ? daily->GetTimeEventNoel() : 0;
        // The loop stops with up to a second left and the wait below covers the rest, so the
        // button goes at about zero. A missing manager counts as no time left and ends it the same
        // way.
        if (left <= 1) break;
        if (engine::Text* t = textCountdownButtonNoel.get()) t->text = GameHelper::TimeFormatFollowDay(static_cast<float>(left));
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(1.f);
    ShowOf(buttonEventChristmasEndless, false);
}

void ChooseFighterMenu_Merge::SetShowButtonTournament() {
    // With the cheat on, neither the button nor the end date is touched here, so whatever set them
    // stays in force.
    if (useCheatShowButtonTournament) return;
    using KivFramework::Server::KivServer;
    auto hide = [this](const std::string& why) {
        ShowOf(buttonTournament, false);
        engine::Debug::Log(why);
    };
    if (!KivServer::UserInfo) return hide("Don't Show Tournamnet Because Not Has UserInfo");
    const GameRemoteConfig* rc = RemoteConfig();
    if (!rc || rc->GetListDayOpenTournament().empty())
        return hide("Don't Show Tournamnet Because Not Has List DateOpen Tournament");
    const GameData* data = GameData::I();
    const int p = data ? data->GetStoryModeProgress() : 0;
    if (p < rc->GetLevelBeginShowTournament())
        return hide("Don't Show Tournamnet Because Current Level " + std::to_string(p) + " < level Begin " +
                    std::to_string(rc->GetLevelBeginShowTournament()));
    const KivFramework::DateTime now = KivServer::CurrentTimeUtc();
    for (const auto& [start, end] : rc->GetListDayOpenTournament()) {
        // Relies on the windows being sorted by start: the first one still in the future ends the
        // search. With windows on days 1 to 3 and 10 to 12, day 5 passes over the first, stops at
        // the second and hides the button. The end moment itself still counts as open.
        if (now < start) break;
        if (!(end < now)) {
            DateEndTournament = end;
            ShowOf(buttonTournament, true);
            return;
        }
    }
    hide("Don't Show Tournamnet Because CurrentDate < Date Start Show");
}

std::string ChooseFighterMenu_Merge::SetStringRemain(double seconds) {
    // Rounded up so that a started second still shows. 3661.2 s becomes 3662 and reads "1h 1m 2s".
    // From 86400 s on the seconds give way to days: 90061 s reads "1d 1h 1m", where the hours are
    // 25 - 24.
    const long long s = static_cast<long long>(std::ceil(seconds));
    if (s > 86399) {
        const long long days = s / 86400;
        return std::to_string(days) + "d " + std::to_string(s / 3600 - 24 * days) + "h " + std::to_string((s % 3600) / 60) + "m";
    }
    return std::to_string(s / 3600) + "h " + std::to_string((s % 3600) / 60) + "m " + std::to_string(s % 60) + "s";
}

void ChooseFighterMenu_Merge::Update() {
    engine::Button* t = buttonTournament.get();
    if (!t || !t->gameObject()->activeInHierarchy()) return;
    const KivFramework::DateTime now = KivFramework::Server::KivServer::CurrentTimeUtc();
    if (now < DateEndTournament) {
        if (engine::Text* text = timeRemainTournament.get()) text->text = SetStringRemain(std::chrono::duration<double>(DateEndTournament - now).count());
    } else {
        // When the window runs out the button is hidden and the list is searched again, so a
        // window that follows directly brings it back with its own end date.
        t->gameObject()->SetActive(false);
        SetShowButtonTournament();
    }
}

void ChooseFighterMenu_Merge::HideButtonDailtReward() { ShowOf(ButtonDailyReward, false); }

void ChooseFighterMenu_Merge::HideButtonEventNoel() { ShowOf(buttonEventChristmasEndless, false); }

void ChooseFighterMenu_Merge::SetCanvasAlpha(float value) {
    if (engine::CanvasGroup* h = Holder.get()) {
        h->set_alpha(value);
        // Touch is allowed only at exactly 1, so any partly faded value also blocks the buttons.
        h->interactable = value == 1.f;
    }
}

void ChooseFighterMenu_Merge::ChangeMenuFight(std::function<void()> action, bool status) {
    engine::CanvasGroup* h = Holder.get();
    // Without the group or its fade settings nothing happens at all, and the action is not called
    // either.
    if (!h || !valueCavansGroup) return;
    h->interactable = !status;
    if (status) {
        // An older fade would go on writing the alpha against the new one. The action runs after
        // the fade to V2End.x has finished; the other branch jumps straight to V2End.y and ignores
        // the action.
        engine::DOKill(h);
        valueCavansGroup->Apply(engine::DOFade(h, valueCavansGroup->V2End.x, valueCavansGroup->Duration)).OnComplete([action] {
            if (action) action();
        });
    } else {
        h->set_alpha(valueCavansGroup->V2End.y);
    }
}

// ---- Story enemy ----

void ChooseFighterMenu_Merge::UpdateBattle() {
    GameData* data = GameData::I();
    const ConfigEnemy* story = ConfigDataManager::configEnemy;
    const ConfigFighter* fighters = configFighter ? configFighter : ConfigDataManager::configFighter;
    if (!data || !story || story->records.empty() || !fighters) {
        engine::Debug::LogError("ChooseFighterMenu_Merge: the story or fighter table is missing; no enemy chosen");
        return;
    }
    // Progress past the end of the table repeats the last record: with 100 records, progress 120
    // gives index 99. The check above guarantees at least one record, without which the upper
    // bound would be -1.
    const int i = std::clamp(data->GetStoryModeProgress(), 0, static_cast<int>(story->records.size()) - 1);
    enemyInfo = story->records[static_cast<size_t>(i)];
    GameManager::enemyInfor = enemyInfo;
    const bool boss = GameManager::isUseBossBig ? data->IsShowBossEventPopupNew() : data->IsShowBossEventPopup();
    const ConfigCustomBoss* bosses = ConfigDataManager::configCustomBoss;
    int id = 0;
    bool haveId = false;
    if (boss) {
        if (GameManager::isUseBossBig) {
            if (bosses && !bosses->sortShowBoss.empty()) {
                int k = data->IndexLevelBoss();
                // A negative index means the sequence has not begun, so it starts at the
                // configured place. The next line sends an index beyond the list back to 0: with
                // three bosses, index 3 becomes 0. Both corrections are saved, so later reads get
                // a valid position.
                if (k < 0) data->SetIndexLevelBoss(k = bosses->indexSortBossStart);
                if (k < 0 || k >= static_cast<int>(bosses->sortShowBoss.size())) data->SetIndexLevelBoss(k = 0);
                id = bosses->sortShowBoss[static_cast<size_t>(k)];
                haveId = true;
            } else {
                engine::Debug::Log("ChooseFighterMenu_Merge: the boss sequence is empty; the story enemy fights");
            }
        } else {
            // The level's own boss comes first, and a random one from the merge list is the
            // fallback. If neither gives a positive id, haveId stays false.
            id = enemyInfo->EnemyBoss;
            if (id <= 0 && !GlobalInfo::BossEventMergeIdList.empty())
                id = GlobalInfo::BossEventMergeIdList[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(GlobalInfo::BossEventMergeIdList.size())))];
            haveId = id > 0;
        }
        if (haveId) data->SetIndexCurrentBossEvent(id);
    }
    // From here on what counts is whether a boss id was found, not whether the event was due. A
    // due event without a usable boss falls back to the ordinary story enemy.
    const bool bossEvent = haveId;
    if (!bossEvent) {
        id = enemyInfo->EnemyId;
        // An id of zero or less in the record asks for a random fighter. The number of draws is
        // limited so that a table which yields none cannot hang the game.
        for (int tries = 0; id <= 0 && tries < kRandomEnemyTries; ++tries) id = fighters->GetRandomFighter();
        if (id <= 0) {
            // A table that draws no fighter: the first selectable one.
            for (const ConfigFighterRecord& r : fighters->records)
                if (r.id > 0) {
                    id = r.id;
                    break;
                }
            engine::Debug::Log("ChooseFighterMenu_Merge: the random enemy draw gave no fighter; fighter " + std::to_string(id) +
                               " fights");
        }
        // Once this level's boss event has been shown, the saved boss stays as its enemy on later
        // visits. ChangeEnemyBackToNormalLevel stores -1 to switch this off.
        if (data->BossEventHasShow(i) && data->IndexCurrentBossEvent() >= 0) id = data->IndexCurrentBossEvent();
    }
    if (GameManager::P2FighterID.empty()) GameManager::P2FighterID.resize(1);
    GameManager::P2FighterID[0] = id;
    const ConfigFighterRecord* enemy = fighters->GetRecord(id);
    BattleManager* battle = BattleManager::I();
    battle->indexConfigAI = enemy && enemy->isBoss ? 13 : enemyInfo->indexConfigAI;
    int skin = 0;
    if (bossEvent) {
        if (!GameManager::isUseBossBig) {
            // A skin already set for the next boss has priority. Otherwise a merged character
            // takes its last skin, index 3 of 4, or 0 if it has none, and other fighters draw one.
            // In the isUseBossBig mode skin stays 0.
            if (data->IndexSkinBossNext() >= 0) skin = data->IndexSkinBossNext();
            else if (enemy && enemy->isCharacterMerge) skin = std::max(0, static_cast<int>(enemy->skinItems.size()) - 1);
            else skin = GlobalInfo::RandomEnemySkin(id);
        }
        data->SetIndexSkinCurrentBossEvent(skin);
    } else {
        // The saved level types name their skin in the record, so it is looked up by name; other
        // levels draw one at random from the pool that fits the kind of fighter.
        if (enemyInfo->TypeLevel == EnemyLevelType::Saved || enemyInfo->TypeLevel == EnemyLevelType::Saved_Cash)
            skin = GlobalInfo::GetIndexSkin(id, enemyInfo->NameSkin);
        else skin = enemy && enemy->isCharacterMerge ? GlobalInfo::RandomEnemySkinMerge(id) : GlobalInfo::RandomEnemySkin(id);
        // Goes with the saved boss id above: the same skin returns with it, and the enemy's health
        // and damage scaling is turned on.
        if (data->BossEventHasShow(i) && data->IndexSkinCurrentBossEvent() >= 0) {
            skin = data->IndexSkinCurrentBossEvent();
            GlobalInfo::SetEnemyHpDmgScale(true);
        }
    }
    // Boss fighters enter the battle with skin 0 whatever was chosen above; the index saved for
    // the boss event keeps the chosen value.
    GameManager::IndexSkinP2 = enemy && enemy->isBoss ? 0 : skin;
    battle->isLevelHasBoss = enemy && enemy->isBoss;
    if (MiniMapManager* m = MiniMapHolder.get()) {
        m->UpdateShowMiniMap();
        m->UpdateUINew(i, story);
    }
}

void ChooseFighterMenu_Merge::ChangeEnemyBackToNormalLevel() {
    if (GameData* data = GameData::I()) {
        // Both saved values must be negative before UpdateBattle runs, because it prefers any
        // saved boss or skin from 0 up over the story enemy.
        data->SetIndexCurrentBossEvent(-1);
        data->SetIndexSkinCurrentBossEvent(-1);
    }
    UpdateBattle();
}

void ChooseFighterMenu_Merge::SetIdEnemy(int id) {
    if (GameManager::P2FighterID.empty()) GameManager::P2FighterID.resize(1);
    GameManager::P2FighterID[0] = id;
    GameManager::IndexSkinP2 = GlobalInfo::RandomEnemySkin(id);
}

// ---- Tournament look ----

void ChooseFighterMenu_Merge::ShowTournamentLook(bool tournament) {
    Show(leftGroupObject, !tournament);
    Show(rightGroupObject, !tournament);
    if (MiniMapManager* m = MiniMapHolder.get()) m->gameObject()->SetActive(!tournament);
    ShowOf(buttonSetting, !tournament);
    // The parent is switched rather than the button, so everything grouped with the back button
    // appears and disappears with it.
    if (engine::Button* b = buttonBackInTournament.get())
        if (engine::GameObject* group = b->gameObject()->parent()) group->SetActive(tournament);
    if (GlobalInfo* info = GlobalInfo::I())
        if (engine::Image* bg = background.get())
            bg->sprite = AssetLookup::Sprite(tournament ? info->spriteBackgroundMainMenuTournament
                                                        : info->spriteBackgroundMainMenuNormal);
}

void ChooseFighterMenu_Merge::ResetChoice() {
    for (auto& c : listFighterChoose)
        if (ChooseHeroItem* card = c.get()) card->ResetItem();
    // Used on the way into the tournament and back, so a hero picked in one mode is not carried
    // into the other.
    indexItemA = indexItemB = indexHeroA = indexHeroB = -1;
    hasClickItemHero = false;
    ShowOf(buttonMerge, false);
}

void ChooseFighterMenu_Merge::ChangeToTournament() {
    ShowTournamentLook(true);
    ResetChoice();
}

void ChooseFighterMenu_Merge::BackFromTournamentToMain() {
    ShowTournamentLook(false);
    GameManager::isPlayTournament = false;
    GameManager::isInitTournament = false;
    ResetChoice();
}

// ---- First-visit hand tutorial ----

void ChooseFighterMenu_Merge::Ripple(int& lastFrame, const std::shared_ptr<bool>& running) {
    engine::Image* circle = tutorialCircle.get();
    engine::RectTransform* hand = rectTransformHand.get();
    const MyButtonSpriteAnimation* anim = hand ? hand->gameObject()->GetComponent<MyButtonSpriteAnimation>() : nullptr;
    const int frame = anim ? anim->Index() : 0;
    // A ripple starts at the moment the hand animation leaves frame 0. Going 0, 1, 2 triggers at 1
    // only, and the animation must return to 0 before the next. lastFrame is updated before the
    // early return, so a change seen while the circle is hidden is not made up later. Without an
    // animation the frame stays 0 and no ripple starts.
    const bool left = lastFrame == 0 && frame != 0;
    lastFrame = frame;
    if (!circle || !circle->gameObject()->activeSelf() || *running || !left) return;
    *running = true;
    circle->color.a = 1.f;
    circle->transform()->localScale = engine::Vector3(0.f);
    // The flag is shared with the tween because the tween can finish after the tutorial coroutine
    // has ended. The fade runs from 0.5 s to 0.7 s, so the circle is invisible before the growth
    // ends at 0.8 s and the next ripple may begin.
    engine::DOScale(circle->transform(), 3.5f, 0.8f).OnComplete([running] { *running = false; });
    engine::DOFade(circle, 0.f, 0.2f).SetDelay(0.5f);
}

namespace {

// Lifts the target above the dimming: an overriding canvas with a raycaster, removed again after.
void Focus(engine::GameObject* target, bool on) {
    if (!target) return;
    if (on) {
        auto* canvas = target->GetComponent<engine::Canvas>();
        if (!canvas) canvas = target->AddComponent<engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = 10;
        if (!target->GetComponent<engine::GraphicRaycaster>()) target->AddComponent<engine::GraphicRaycaster>();
    } else {
        // The raycaster goes first because it works through the canvas on the same object.
        // Whatever canvas the target has is removed here, so a target must not need one of its
        // own.
        if (auto* r = target->GetComponent<engine::GraphicRaycaster>()) engine::DestroyImmediate(r);
        if (auto* c = target->GetComponent<engine::Canvas>()) engine::DestroyImmediate(c);
    }
}

}  // namespace

engine::Routine ChooseFighterMenu_Merge::ShowTutorial(engine::Ref<ChooseFighterMenu_Merge> hub) {
    // Runs outside the hub's own coroutines, so the hub can vanish during any wait; the Ref is
    // tested after each one before it is used again.
    if (!hub) co_return;
    hub->isTutorialShown = true;
    ShowOf(hub->tutorialBackground, true);
    ShowOf(hub->tutorialCircle, false);
    co_await engine::WaitForSeconds(0.1f);
    if (!hub) co_return;
    Show(hub->tutorialObject, true);
    auto running = std::make_shared<bool>(false);
    int lastFrame = 0;
    auto moveHand = [&hub](engine::Transform* target, engine::Vector3 offset, bool fromBelow) {
        engine::RectTransform* hand = hub->rectTransformHand.get();
        if (!hand || !target) return;
        const engine::Vector3 to = target->position() + offset;
        // For the first card the hand enters from 1000 units below; for later targets it glides
        // over from where it stands.
        if (fromBelow) hand->set_position(to + engine::Vector3(0.f, -1000.f, 0.f));
        // The tween gets its own copy of the Ref, since the coroutine's hub variable may be gone
        // when the move completes. The circle is switched on fully transparent, which lets Ripple
        // start without a flash.
        engine::Ref<ChooseFighterMenu_Merge> h = hub;
        engine::DOMove(hand, to, 0.8f).OnComplete([h] {
            if (ChooseFighterMenu_Merge* m = h.get())
                if (engine::Image* c = m->tutorialCircle.get()) {
                    c->gameObject()->SetActive(true);
                    c->color.a = 0.f;
                }
        });
    };
    for (int step = 0; step < 2; ++step) {
        ChooseHeroItem* card = hub->FindItemByIndexItem(step);
        engine::GameObject* target = card ? card->gameObject() : nullptr;
        moveHand(target ? target->transform() : nullptr, engine::Vector3(30.f, -50.f, 0.f), step == 0);
        Focus(target, true);
        if (step == 1) ShowOf(hub->tutorialCircle, true);
        // Cleared just before the wait, so the tap that ended the first step cannot also complete
        // the second.
        hub->hasClickItemHero = false;
        while (hub && !hub->hasClickItemHero) {
            hub->Ripple(lastFrame, running);
            co_await engine::NextFrame();
        }
        if (!hub) co_return;
        GameTracking::TrackTutorialStep(step == 0 ? GameTracking::eTutorialStep::select_hero_1
                                                  : GameTracking::eTutorialStep::select_hero_2);
        ShowOf(hub->tutorialCircle, false);
        // The card goes back under the dimming before the next target is lifted, so a single
        // object at a time can be tapped.
        Focus(target, false);
    }
    engine::GameObject* merge = hub->buttonMerge ? hub->buttonMerge->gameObject() : nullptr;
    moveHand(merge ? merge->transform() : nullptr, engine::Vector3(150.f, 30.f, 0.f), false);
    Focus(merge, true);
    // This stage has no tap flag: it ends when the hub becomes inactive or is destroyed. The step
    // is therefore tracked before the hub is tested.
    while (hub && hub->gameObject()->activeInHierarchy()) {
        hub->Ripple(lastFrame, running);
        co_await engine::NextFrame();
    }
    GameTracking::TrackTutorialStep(GameTracking::eTutorialStep::button_merge);
    if (!hub) co_return;
    // Undone on the inactive hub, so a hub that is opened again shows the merge button in its
    // usual layer and without the dimming.
    Focus(merge, false);
    Show(hub->tutorialObject, false);
    ShowOf(hub->tutorialBackground, false);
    hub->isTutorialShown = false;
}
