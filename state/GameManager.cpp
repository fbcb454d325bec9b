/*
 * Boots the game in stages, then keeps running it: saving, resuming from the background, choosing
 * the battle map. Awake installs the hooks other modules call; Start opens the loading screen and
 * starts the table load, whose callback registers and loads the saved records. Coroutines then
 * wait for data, pick the first fighters, build the popups and push the hub. Tables must come
 * before records, because restoring the remote configuration calls hooks that write into the
 * tables. Match settings are static fields, so they outlive a manager until an engine reset
 * restores them.
 */
#include "state/GameManager.h"

#include "data/ConfigBattlePassNew.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigMap.h"
#include "data/DataAssets.h"
#include "data/TableHooks.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/CanvasManager.h"
#include "foundation/ChangeScenePopup.h"
#include "state/CollectMoneyEffect.h"
#include "foundation/RemoteValueText.h"
#include "foundation/SaveGameManager.h"
#include "foundation/Utility.h"
#include "services/AdsManager.h"
#include "services/GameServer.h"
#include "services/KivServer.h"
#include "services/UtcDateTime.h"
#include "state/AdvertHooks.h"
#include "state/AudioManager.h"
#include "state/FighterShowcase.h"
#include "state/GameData.h"
#include "state/GameMode.h"
#include "state/GameRemoteConfig.h"
#include "state/GameScene.h"
#include "state/GlobalInfo.h"
#include "state/MenuFighterView.h"
#include "state/RemoteConfigHooks.h"
#include "state/StartupHooks.h"
#include "state/TournamentScreen.h"

#include <optional>

using KivFramework::SaveGameManager;
using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;

namespace {

// The manager of the running game, for the neighbours' hooks: they must never create one.
engine::Ref<GameManager> gLive;

// Below this story progress the first map is always used.
constexpr int kProgressRandomMap = 10;

// The static initialiser runs once per process, so however many managers awake, a single reset
// listener is added.
void ListenForResetOnce() {
    static const bool hooked = [] {
        engine::Engine::AddResetListener([] {
            GameManager::ResetStatics();
            GlobalInfo::IsInTutorialBattle = false;
            RemoteConfigHooks::Clear();
            GameData::RemoteVibrationSwitch = {};
            // The last two hooks live outside RemoteConfigHooks and are emptied by hand; the next
            // Awake installs them again. TableHooks must not be cleared here: it is filled once
            // during static initialisation and no Awake would restore it.
            KivFramework::Server::GameServer::GetDataDayOpenTournament = {};
            gLive.reset();
        });
        return true;
    }();
    (void)hooked;
}

// The remote configuration only when it already exists.
GameRemoteConfig* LiveRemoteConfig() {
    return GameRemoteConfigSingleton::IsInstanceValid() ? GameRemoteConfigSingleton::I() : nullptr;
}

}  // namespace

// ---- Class-wide settings ----

bool GameManager::IsChina() {
    return isChineseLanguage || engine::LocalizationManager::CurrentLanguage() == "Chinese";
}

// Repeats the initialisers of the header by hand. A new static field needs a line here too, or its
// value carries over into the next engine.
void GameManager::ResetStatics() {
    P1FighterID.clear();
    P2FighterID.clear();
    IndexSkinP2 = 0;
    PercentValue_P1 = engine::Vector2(0.f, 0.f);
    PercentValue_P2 = engine::Vector2(0.f, 0.f);
    IndexSkinMerge = 0;
    indexConfigMergeCharacter = 0;
    timeRunAnimationAfterMerge = 0.f;
    indexAnimationMerge = 0;
    enemyInfor.reset();
    numberTokenMaxBattlePass = 0;
    numberTokenMaxBattlePassNew = 0;
    useMerge = true;
    isNoelEvent = false;
    finishEventNoel = false;
    levelShowEventNoel = -1;
    hasSnowInMain = false;
    hasSnowInUINotMain = false;
    isPlayTournament = false;
    isInitTournament = false;
    listIndexGroupNewFeature = {5, 6, 7};
    listIndexGroupNoel = {5, 6};
    isChineseLanguage = false;
    isInsertLevelBoss = false;
    isSetLevelBossbyRemoteConfig = false;
    isUseBossBig = false;
}

// ---- Lifecycle ----

void GameManager::Awake() {
    ListenForResetOnce();
    // The first manager keeps the place: a second one that awakes while it lives does not take
    // over the hooks' target.
    if (!gLive) gLive = this;
    WireNeighbours();
}

void GameManager::Start() {
    Boot();
}

GameManager* GameManager::Live() {
    return gLive.get();
}

// Describes the sequence that Boot and CRCachePopups carry out. With popups A and B the result is
// loading screen, A, B, hub, so a change of order there has to be repeated here.
std::vector<std::string> GameManager::BootScreens() {
    std::vector<std::string> ids{GlobalInfo::UIFlashScreen};
    ids.insert(ids.end(), GlobalInfo::CachePopupList.begin(), GlobalInfo::CachePopupList.end());
    ids.emplace_back(GlobalInfo::UIChooseFighterMenu);
    return ids;
}

// The lambdas hold no pointers: each looks up its manager, player record or configuration when
// called. A hook that fires before one exists, or after it is gone, does nothing or answers 0,
// false or no value.
void GameManager::WireNeighbours() {
    RemoteConfigHooks::IsChina = [] { return GameManager::IsChina(); };
    RemoteConfigHooks::IsInsertLevelBoss = [] { return GameManager::IsInsertLevelBoss(); };
    RemoteConfigHooks::SetLevelShowEventNoel = [](int level) { GameManager::levelShowEventNoel = level; };
    RemoteConfigHooks::SetHasSnowInMain = [](bool on) { GameManager::hasSnowInMain = on; };
    RemoteConfigHooks::SetHasSnowInUINotMain = [](bool on) { GameManager::hasSnowInUINotMain = on; };
    RemoteConfigHooks::GetDataShowAdsInterrup = [] {
        if (GameManager* gm = gLive.get()) gm->GetDataShowAdsInterrup();
    };

    RemoteConfigHooks::GetStoryModeProgress = [] {
        const GameData* data = GameData::I();
        return data ? data->GetStoryModeProgress() : 0;
    };
    RemoteConfigHooks::GetNumberAdsUnlockVip = [] {
        const GameData* data = GameData::I();
        return data ? data->NumberAdsUnlockVip() : 0;
    };
    RemoteConfigHooks::SetUseVipBattlePassNew = [] {
        if (GameData* data = GameData::I()) data->SetHasUseVipBattlePassNew(true);
    };

    RemoteConfigHooks::GetDailyRewardLayoutChoice = StartupHooks::DailyRewardLayoutChoice;

    // The remote table overrides: the table loader takes the values the remote configuration holds.
    RemoteConfigHooks::SetHeroGroupFromRemote = [](bool hasSetNullDataRemote) {
        const GameRemoteConfig* rc = LiveRemoteConfig();
        if (rc && rc->Feature116()) ConfigDataManager::ApplyHeroGroup(rc->HeroGroup(), hasSetNullDataRemote);
    };
    RemoteConfigHooks::SetPriceUnlockHeroFromRemote_ = [](bool hasSetUnlockFighter,
                                                          bool hasSetNullDataRemote) {
        if (const GameRemoteConfig* rc = LiveRemoteConfig())
            ConfigDataManager::ApplyHeroPrice(rc->UnlockHeroPrice(), GameData::I(), hasSetUnlockFighter,
                                              hasSetNullDataRemote);
    };
    RemoteConfigHooks::SetConfigGroupFollowLevelAndGroupMain = [] {
        if (const GameRemoteConfig* rc = LiveRemoteConfig())
            ConfigDataManager::SetConfigGroupFollowLevelAndGroupMain(rc->GroupMain(), rc->Feature118());
    };

    RemoteConfigHooks::ServerTimeUtc = []() -> std::optional<engine::Clock::TimePoint> {
        using KivFramework::Server::KivServer;
        // An empty answer differs from an unset hook: GetDataDayOpenTournament then keeps its
        // present windows, while without a hook it would use the device clock.
        if (!KivServer::HasServerTime()) return std::nullopt;
        const KivFramework::DateTime now = KivServer::CurrentTimeUtc();
        // The device clock cannot hold every date of the server's type.
        const int year = KivFramework::UtcDateTime::Year(now);
        // A 64-bit count of nanoseconds from 1970 reaches roughly from 1677 to 2262, so years
        // inside these bounds pass the cast below without overflow even at that resolution.
        if (year < 1700 || year > 2200) return std::nullopt;
        return std::chrono::time_point_cast<engine::Clock::TimePoint::duration>(now);
    };

    GameData::RemoteVibrationSwitch = [] {
        const GameRemoteConfig* rc = LiveRemoteConfig();
        return rc && rc->IsVibration();
    };
    KivFramework::Server::GameServer::GetDataDayOpenTournament = [] {
        if (GameRemoteConfig* rc = LiveRemoteConfig()) rc->GetDataDayOpenTournament();
    };
}

// ---- Boot ----

void GameManager::Boot() {
    engine::QualitySettings::SetVSyncCount(1);
    engine::Application::SetTargetFrameRate(kTargetFrameRate);

    // Creates element 0, which ApplyFirstFighters later writes without resizing. P2 keeps -1 for a
    // returning player.
    P1FighterID.assign(1, -1);
    P2FighterID.assign(1, -1);

    // This block can switch the event off but not on. From 31 January 2023 at 00:00 it is over and
    // finishEventNoel is set; before that the stored preference decides, where 0 or more means on
    // and a missing entry reads as -1, so off.
    if (isNoelEvent) {
        const auto end =
            KivFramework::UtcDateTime::FromCivil(kNoelEndYear, kNoelEndMonth, kNoelEndDay, 0, 0, 0);
        if (end && KivFramework::Utility::GetCurrentDate() >= *end) {
            isNoelEvent = false;
            finishEventNoel = true;
        } else {
            isNoelEvent = engine::PlayerPrefs::GetInt(kPrefFeature115, -1) >= 0;
        }
    }

    loadingScreen = CanvasManager::Init(GlobalInfo::UIDefaultPath, GlobalInfo::UIFlashScreen);
    if (BaseUIMenu* screen = loadingScreen.get(); screen && StartupHooks::ShowLoadingLook)
        StartupHooks::ShowLoadingLook(*screen, isNoelEvent);
    ShowSnowUI(isNoelEvent);

    // The player record is scene data and never made on demand; the audio manager is kept so the
    // saved switches reach the one that plays.
    if (!GameData::I()) engine::Debug::LogError("GameManager: the game scene has no GameData");
    audioManager = AudioManager::I();

    DataAssets::RegisterLoaders();
    // A table that cannot be read stalls the load (logged once by the loader): the boot then never
    // goes past this point, and the host reports the hub as not reached.
    engine::Ref<GameManager> self(this);
    // The load may finish after this manager is destroyed. The callback therefore holds a Ref, not
    // a raw pointer, and does nothing when the Ref is empty.
    ConfigDataManager::I()->Init([self] {
        if (GameManager* gm = self.get()) gm->OnTablesLoaded();
    });
}

// Has to run before the Load in OnTablesLoaded, so that the records are known when the save is
// read. Keep the player record ahead of the remote configuration, whose restore asks for story
// progress and hands the player record to the hero prices.
void GameManager::RegisterSaveRecords() {
    if (GameData* data = GameData::I()) data->RegisterSaveData();
    if (StartupHooks::RegisterDailyRewardRecord) StartupHooks::RegisterDailyRewardRecord();
    KivFramework::Ads::AdsManager::I()->RegisterSaveData();
    GameRemoteConfigSingleton::I()->RegisterSaveData();
    if (StartupHooks::RegisterLeaderboardRecord) StartupHooks::RegisterLeaderboardRecord();
}

void GameManager::OnTablesLoaded() {
    // SetScene refuses a map scene that is not registered, so this has to happen before the first
    // battle is loaded.
    if (const ConfigMap* maps = ConfigDataManager::configMap) GameScene::RegisterMapScenes(*maps);
    RegisterSaveRecords();
    SaveGameManager::I()->Load(true, true, true);

    // The season's maximum is the last row's QuantityCandy alone, not a sum: rows of 10, 30 and 60
    // give 60. The last row must therefore hold the highest value.
    if (const ConfigEventSeason* season = ConfigDataManager::configEventSeason;
        season && !season->records.empty())
        numberTokenMaxBattlePass = season->records.back().QuantityCandy;
    // Here the nodes are added up instead: 10, 20 and 30 give 60. The sum relies on the field
    // being 0 beforehand.
    if (const ConfigBattlePassNew* pass = ConfigDataManager::configBattlePassNew)
        for (const auto& node : pass->records) numberTokenMaxBattlePassNew += node.numberToken;

    StartCoroutine(CRWaitData());
    // Opens the way for OnApplicationPause. Before the load has run, a pause would save records
    // still holding their defaults over the player's file.
    isStart = true;
}

// Waits the full time whether or not data has arrived; there is no early exit. The wait counts
// game time, so it does not end while the time scale is 0.
engine::Routine GameManager::CRWaitData() {
    co_await engine::NextFrame{};
    if (CollectMoneyEffect* coins = CollectMoneyEffect::I()) coins->CacheMoneyObject();
    const double start = engine::Time::timeAsDouble();
    while (engine::Time::timeAsDouble() - start < timeOutGetConfig) co_await engine::NextFrame{};

    GameData* data = GameData::I();
    if (AudioManager* audio = audioManager.get(); audio && data) {
        audio->GetVolumeMusic(data->GetMusicStatus() ? 1.f : 0.f);
        audio->GetVolumeSound(data->GetSoundStatus() ? 1.f : 0.f);
    }
    if (data) {
        // Every start begins in VERSUS, whatever mode was saved. Marking the record as changed
        // lets the next save write it.
        data->SetCurrentGameMode(GameMode::VERSUS);
        data->SetDataChanged(true);
    }
    ApplyFirstFighters();
    // Both conditions are needed: a player at progress 0 who has finished the tutorial battles
    // goes to the hub normally. The flag must be set before the hub opens and also forces map 0 in
    // GetRandomConfigMapIem.
    if (data && data->GetStoryModeProgress() == 0 && !data->IsDoneAllTutorialBattle())
        GlobalInfo::IsInTutorialBattle = true;

    StartCoroutine(CRCachePopups());
    StartCoroutine(CRAutoSave());
}

// Settles the opening fighters in three ways. With nothing saved, the player gets 1 against 6 and
// the choice is recorded. A saved id missing from the table is replaced by 1, or by the first row
// when 1 is missing too: saved 99 with rows 2 and 3 gives 2. Otherwise the saved id stands. Boot
// must have sized the id lists first.
void GameManager::ApplyFirstFighters() {
    GameData* data = GameData::I();
    const std::vector<int>& last = data ? data->LastSelectFighter() : std::vector<int>{};
    const int saved = last.empty() ? -1 : last.front();
    if (saved < 0) {
        P1FighterID[0] = 1;
        P2FighterID[0] = 6;
        if (data) data->SetLastSelectFighter({1});
    } else if (const ConfigFighter* table = ConfigDataManager::configFighter; table && !table->GetRecord(saved)) {
        // A saved fighter the tables no longer hold: the first fighter a new player gets.
        const int fallback = table->GetRecord(1) ? 1 : (table->records.empty() ? 1 : table->records.front().id);
        engine::Debug::LogWarning("GameManager: the saved fighter " + std::to_string(saved) +
                                  " is not in the fighter table; fighter " + std::to_string(fallback) + " is selected");
        P1FighterID[0] = fallback;
        if (data) data->SetLastSelectFighter({fallback});
    } else {
        // Also reached when the fighter table is absent, since the id cannot be checked then.
        P1FighterID[0] = saved;
    }
}

engine::Routine GameManager::CRCachePopups() {
    // A copy: the list is open to change while this waits frames.
    const std::vector<std::string> ids = GlobalInfo::CachePopupList;
    for (const std::string& id : ids) {
        engine::Ref<BaseUIMenu> cached(CanvasManager::TryCacheUI(id));
        // One popup is built per frame and stays active for that frame, so five popups spread
        // their cost over five frames. The Ref covers the case that the popup is destroyed during
        // the wait.
        co_await engine::NextFrame{};
        if (BaseUIMenu* screen = cached.get()) screen->gameObject()->SetActive(false);
    }
    // The hub comes after the last popup and receives the loading screen as its argument, which is
    // null when that screen could not be opened.
    CanvasManager::Push(GlobalInfo::UIChooseFighterMenu, {LoadingScreen()});
    isBootFinished = true;
}

engine::Routine GameManager::CRAutoSave() {
    for (;;) {
        co_await engine::WaitForSeconds(kAutoSaveSeconds);
        SaveGameManager::I()->Save(true, true, true);
    }
}

BaseUIMenu* GameManager::LoadingScreen() const {
    return loadingScreen.get();
}

// ---- Pause and resume ----

void GameManager::OnApplicationPause(bool pause) {
    if (!isStart) return;
    // Whatever else a pause means, the changed records go to disk first: the system may end the
    // app while it is in the background.
    if (pause) SaveGameManager::I()->Save(true, true, true);
    // An advert can itself send the app to the background. Such a trip records no time and
    // triggers no resume handling, so closing one advert does not bring up the next.
    if (AdvertHooks::IsShowAds && AdvertHooks::IsShowAds()) return;
    const float now = engine::Time::realtimeSinceStartup();
    if (pause) {
        // Real time keeps counting when game time is stopped. Leaving at 100 and returning at 145
        // passes 45 seconds to HandleResume.
        timePauseAppliaction = now;
        return;
    }
    HandleResume(now - timePauseAppliaction);
}

// Takes at most one action for a return, in order of priority: a shown battle, then a tournament
// screen, then the interrupt advert. With the initial threshold of 30, an absence of 45 seconds
// outside battle and tournament asks for an advert and one of 12 does nothing. A battle receives
// both numbers and decides for itself.
void GameManager::HandleResume(float timeAway) {
    if (BaseUIMenu* battle = CanvasManager::IsSpecificUIShown(GlobalInfo::UIBattleMenu)) {
        if (StartupHooks::ResumeBattle)
            StartupHooks::ResumeBattle(*battle, timeAway, timePauseApplicationShowAdsInterrup);
        return;
    }
    if (isPlayTournament)
        for (const char* id : {GlobalInfo::UITournamentMenu, GlobalInfo::UIFindingMenu})
            if (auto* screen = dynamic_cast<TournamentScreen*>(CanvasManager::IsSpecificUIShown(id))) {
                screen->LeaveForHub();
                return;
            }
    if (timeAway < timePauseApplicationShowAdsInterrup) return;
    // The overlay is hidden by the callback given to the advert hook, or at once when no hook is
    // set.
    auto hideOverlay = [] { ChangeScenePopup::HidePopup(); };
    if (AdvertHooks::ShowAdsInterrup) AdvertHooks::ShowAdsInterrup(hideOverlay, "GameManager");
    else hideOverlay();
}

// ---- "interrupt_start" ----

void GameManager::GetDataShowAdsInterrup() {
    const GameRemoteConfig* rc = GameRemoteConfigSingleton::I();
    GetDataShowAdsInterrup(rc ? std::string_view(rc->AdsInterrup())
                              : std::string_view(GameRemoteConfig::DEFAULT_INTERRUPT_START));
}

// Stores field by field, so a bad text takes effect up to its first error. "3;10;45" sets levels 3
// and 10 and 45 seconds. "3;x;45" sets 3, puts 0 in the stop level, logs and leaves the seconds
// alone. "3" changes the show level only. An oversized text changes nothing.
void GameManager::GetDataShowAdsInterrup(std::string_view text) {
    static constexpr const char* kMessages[3] = {"Level Show Ads Interrup Wrong",
                                                 "Level Stop Ads Interrup Wrong",
                                                 "Time Pause Application Show Ads Interrup Wrong"};
    if (!RemoteValueText::WithinCap(text, GameRemoteConfig::CONFIG_INTERRUPT_START)) return;
    const std::vector<std::string_view> fields = RemoteValueText::Split(text);
    for (size_t i = 0; i < 3; ++i) {
        // A short text leaves the rest as it was.
        if (i >= fields.size()) {
            engine::Debug::Log(kMessages[i]);
            return;
        }
        bool ok = true;
        if (i < 2) {
            const std::optional<int> v = RemoteValueText::ParseInt(fields[i]);
            ok = v.has_value();
            (i == 0 ? levelShowAdsInterrup : levelStopShowAdsInterrup) = v.value_or(0);
        } else {
            const std::optional<float> v = RemoteValueText::ParseFloat(fields[i]);
            ok = v.has_value();
            timePauseApplicationShowAdsInterrup = v.value_or(0.f);
        }
        if (!ok) {
            engine::Debug::Log(kMessages[i]);
            return;
        }
    }
}

// ---- Battle map ----

void GameManager::GetRandomConfigMapIem() {
    // Drawn before the progress is checked, so each call consumes one random number even when map
    // 0 is forced.
    const int r = engine::Random::Range(0, 2);
    const GameData* data = GameData::I();
    const int progress = data ? data->GetStoryModeProgress() : 0;
    GetConfigMapItem(GlobalInfo::IsInTutorialBattle || progress < kProgressRandomMap ? 0 : r);
}

void GameManager::GetConfigMapItem(int indexMap) {
    const ConfigMap* maps = ConfigDataManager::configMap;
    const ConfigMapItem* item = maps ? maps->GetRecord(indexMap) : nullptr;
    if (!item) {
        engine::Debug::LogWarningf("GameManager: no battle map {}; the map stays '{}'", indexMap,
                                   configMapItem.nameMap);
        return;
    }
    configMapItem = *item;
}

void GameManager::LoadScene() {
    StartCoroutine(SetScene());
}

engine::Routine GameManager::SetScene() {
    // Copied because another map may be chosen while this routine waits for a frame.
    const ConfigMapItem map = configMapItem;
    if (StartupHooks::LightBattleCamera) StartupHooks::LightBattleCamera(map);

    engine::Scene* loaded = engine::SceneManager::GetSceneByName(map.nameMap);
    if (!loaded || !loaded->isLoaded()) {
        if (!engine::SceneManager::IsRegistered(map.nameMap)) {
            engine::Debug::LogErrorf("GameManager: no map scene '{}'", map.nameMap);
        } else {
            engine::SceneManager::LoadScene(map.nameMap, engine::LoadSceneMode::Additive);
            // The scene is looked up again after the wait and only then made active. A scene that
            // was already loaded skips this whole block, and a missing one is logged; the showcase
            // light below is set in both cases.
            co_await engine::NextFrame{};
            if (engine::Scene* scene = engine::SceneManager::GetSceneByName(map.nameMap))
                engine::SceneManager::SetActiveScene(scene);
        }
    }
    if (GlobalInfo* info = GlobalInfo::I())
        if (FighterShowcase* showcase = info->fighterAnimationMergeController.get())
            showcase->SetLightAnimation(map.instensityLight);
}

// ---- Presentation ----

void GameManager::SetCanvasCamera(const std::string& cameraName) {
    CanvasManager::SetRenderCamera(cameraName);
    if (engine::Canvas* canvas = CanvasManager::UICanvas())
        canvas->renderMode = cameraName.empty() ? engine::RenderMode::ScreenSpaceOverlay
                                                : engine::RenderMode::ScreenSpaceCamera;
}

void GameManager::ShowCharacterUI(const ConfigFighterRecord& config, int indexSkin,
                                  const std::string& animationIdle) {
    MenuFighterView* show = showCharacterUI.get();
    if (!show) return;
    show->gameObject()->SetActive(true);
    show->ShowCharacter(config, indexSkin, animationIdle);
}

void GameManager::HideCharacterUI() {
    if (MenuFighterView* show = showCharacterUI.get()) show->gameObject()->SetActive(false);
}

engine::Transform* GameManager::GettransformCharacterUI() const {
    const MenuFighterView* show = showCharacterUI.get();
    return show ? show->GetTransformCharacter() : nullptr;
}

void GameManager::ShowSnowUI(bool showSnow) {
    engine::GameObject* snow = canvasSnowObject.get();
    if (snow && snow->activeSelf() != showSnow) snow->SetActive(showSnow);
}

// Changes the alpha only; the objects of the group stay active.
void GameManager::ShowControlButton(bool show) {
    if (engine::CanvasGroup* group = canvasGroupTouchRig.get()) group->set_alpha(show ? 1.f : 0.f);
}

// ---- Christmas heroes ----

int GameManager::GetIndexHeroRewardChristmasEndless(int indexHero) const {
    // Steps through the list three entries at a time. In {62, 2, 5, 63, 5, 6} hero 63 is found at
    // position 3 and yields 5. Testing i + 2 keeps an incomplete last triple from being read past
    // the end.
    for (size_t i = 0; i + 2 < listDataNoel.size(); i += kNoelTripleSize)
        if (listDataNoel[i] == indexHero) return listDataNoel[i + 1];
    return -1;
}

// The same walk, returning the third entry: 62 gives 5, 63 gives 6 and an unlisted hero gives -1.
int GameManager::GetIndexGroupHeroRewardChristmasEndless(int indexHero) const {
    for (size_t i = 0; i + 2 < listDataNoel.size(); i += kNoelTripleSize)
        if (listDataNoel[i] == indexHero) return listDataNoel[i + 2];
    return -1;
}

// ---- Day change ----

bool GameManager::IsDayFirst() {
    const KivFramework::DateTime today = KivFramework::Utility::GetCurrentDate();
    const std::string stored = engine::PlayerPrefs::GetString(kPrefDayFirst, "");
    // This method writes the date only here, so later calls keep comparing with the first stored
    // day: stored day 40 and today 41 answer true.
    if (stored.empty()) {
        engine::PlayerPrefs::SetString(kPrefDayFirst, GameData::FormatDateText(today));
        return false;
    }
    KivFramework::DateTime day{};
    if (!GameData::TryParseDateText(stored, day)) return false;
    return GameData::DayOfYear(today) > GameData::DayOfYear(day);
}

namespace {

// The tables read the match flags through their hooks.
[[maybe_unused]] const bool kTableFlagsWired = [] {
    // Runs during static initialisation, so the table code has its answers before any manager
    // exists. The flags are read at each call, not captured.
    TableHooks::IsChina = [] { return GameManager::IsChina(); };
    TableHooks::IsNoelEvent = [] { return GameManager::isNoelEvent; };
    TableHooks::FinishEventNoel = [] { return GameManager::finishEventNoel; };
    // Both lists are returned by reference: a change made through the hook alters the manager's
    // own list until ResetStatics restores it.
    TableHooks::ListIndexGroupNewFeature = []() -> std::vector<int>& { return GameManager::listIndexGroupNewFeature; };
    TableHooks::ListIndexGroupNoel = []() -> std::vector<int>& { return GameManager::listIndexGroupNoel; };
    return true;
}();

}  // namespace
