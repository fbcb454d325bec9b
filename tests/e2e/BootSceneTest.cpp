// What the boot sets up beside the records: the tables, the tutorial map, the scenes, the menu audio,
// the seasonal look and the popups.
#include "tests/e2e/BootFixture.h"

#include "combat/BattleCamera.h"
#include "engine/render/Camera.h"
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigFighter.h"
#include "data/ConfigMap.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/ChangeScenePopup.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "menus/FlashScreen.h"
#include "services/UtcDateTime.h"
#include "state/AudioManager.h"
#include "state/GlobalInfo.h"
#include "state/MessagePopup.h"
#include "state/TutorialBattleStep.h"

#include <chrono>
#include <functional>
#include <set>

using namespace boot;

// Runs the whole boot and then inspects the state it leaves behind: static values on the game
// manager, the current map, the loaded scenes, the menu audio and the screens. Tests about saved
// values boot once, save, restart the engine and boot again, because a later run takes its records
// from the save file. Scene loads and fades finish over later frames, so steps follow such calls
// before the result is read. Since many of the values are static, the tests with several cases set
// them again for each case.
TEST_F(BootTest, TheTablesAreLoadedBeforeTheRecordsAndTheTokenMaximaComeFromThem) {
    Boot();
    EXPECT_TRUE(ConfigDataManager::InitDone());
    const ConfigEventSeason* season = ConfigDataManager::configEventSeason;
    const ConfigBattlePassNew* pass = ConfigDataManager::configBattlePassNew;
    ASSERT_TRUE(season && !season->records.empty());
    ASSERT_TRUE(pass && !pass->records.empty());
    // The season maximum is the figure in the last record alone, whereas the battle pass maximum
    // below is the sum over its nodes.
    EXPECT_EQ(GameManager::numberTokenMaxBattlePass, season->records.back().QuantityCandy);
    int sum = 0;
    for (const auto& node : pass->records) sum += node.numberToken;
    EXPECT_EQ(GameManager::numberTokenMaxBattlePassNew, sum);
    // Without this, an empty sum would match an unset maximum of 0 and the comparison above would
    // prove nothing.
    EXPECT_GT(sum, 0);
    // The loaded record was checked against the tables: the first fighter exists in them.
    EXPECT_NE(ConfigDataManager::configFighter->GetRecord(GameManager::P1FighterID[0]), nullptr);
}

TEST_F(BootTest, TheTutorialFlagAndStoryProgressDecideTheBattleMap) {
    GameManager* gm = Boot();
    ASSERT_NE(gm, nullptr);
    // A first run has neither progress nor a finished battle tutorial.
    EXPECT_TRUE(GlobalInfo::IsInTutorialBattle);

    struct MapCase {
        const char* name;
        bool tutorial;
        int progress;
        // Progress 9 still gives only the first map and progress 10 opens the second; the tutorial
        // flag keeps the first map even at progress 25.
        bool bothMaps;  // else always map 0
    };
    // Progress only grows, so the cases run in its order.
    const MapCase cases[] = {
        {"tutorial battle at progress 0", true, 0, false},
        {"progress 9", false, 9, false},
        {"progress 10", false, 10, true},
        {"tutorial flag outweighs progress", true, 25, false},
        {"progress 40", false, 40, true},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalInfo::IsInTutorialBattle = c.tutorial;
        Data().SetStoryModeProgress(c.progress);
        ASSERT_EQ(Data().GetStoryModeProgress(), c.progress);
        std::set<std::string> seen;
        // The choice is random, so it is repeated and the distinct names collected. With two
        // equally likely maps, 64 draws would miss one of them with a chance of only 2 in 2^64.
        for (int i = 0; i < 64; ++i) {
            gm->GetRandomConfigMapIem();
            seen.insert(gm->GetCurrentConfigMapItem().nameMap);
        }
        const std::set<std::string> expected =
            c.bothMaps ? std::set<std::string>{"Map_Dojo", "Map_Rooftop"} : std::set<std::string>{"Map_Dojo"};
        EXPECT_EQ(seen, expected);
    }

    // The draw is taken whatever the outcome, so the random sequence after it is the same with the
    // tutorial flag on or off.
    engine::Random::InitState(99);
    (void)engine::Random::Range(0, 2);
    // The value that follows exactly one draw from seed 99. The map choice must leave the
    // generator at this same point, so skipping the draw for the tutorial would show up as a
    // different value.
    const float plain = engine::Random::value();
    for (bool tutorial : {true, false}) {
        GlobalInfo::IsInTutorialBattle = tutorial;
        engine::Random::InitState(99);
        gm->GetRandomConfigMapIem();
        EXPECT_EQ(engine::Random::value(), plain) << "tutorial " << tutorial;
    }

    gm->GetConfigMapItem(3);
    EXPECT_EQ(gm->GetCurrentConfigMapItem().nameMap, "Map_Harbour");
    // An id the table lacks keeps the map chosen before it, here the one with id 3, and logs a
    // single line.
    gm->GetConfigMapItem(42);
    EXPECT_EQ(gm->GetCurrentConfigMapItem().nameMap, "Map_Harbour");
    EXPECT_EQ(Log().Count("no battle map 42"), 1u);
}

TEST_F(BootTest, AFinishedBattleTutorialLeavesTheTutorialFlagOff) {
    Boot();
    Data().SetDoneTutorialBattle(TutorialBattleStep::ATK);
    Data().SetDoneTutorialBattle(TutorialBattleStep::ULTIMATE);
    // Has to be written before the restart, as the second boot knows the finished steps only from
    // the save file.
    ASSERT_TRUE(SaveGameManager::I()->Save(true, true, true));
    Restart();
    EXPECT_FALSE(GlobalInfo::IsInTutorialBattle);
    Boot();
    // Progress is still 0, as on a first run where the boot turns the flag on, so the saved
    // tutorial steps are what keeps it off here.
    EXPECT_EQ(Data().GetStoryModeProgress(), 0);
    EXPECT_FALSE(GlobalInfo::IsInTutorialBattle);
}

TEST_F(BootTest, SetSceneLightsTheCameraAndLoadsTheMapSceneOnlyOnce) {
    // Counts how often the scene is built. The scene is registered before the boot, and the count
    // of one below shows that this builder is the one used.
    int builds = 0;
    engine::SceneManager::Register("Map_Rooftop", [&](engine::Scene& scene) {
        ++builds;
        scene.CreateRoot("Ground");
    });
    GameManager* gm = Boot();
    ASSERT_NE(gm, nullptr);
    engine::Scene* game = engine::SceneManager::GetActiveScene();
    FighterAnimationInMergeMenu* showcase = FighterAnimationInMergeMenu::Get();
    ASSERT_NE(showcase, nullptr) << "the game scene holds the showcase";

    gm->GetConfigMapItem(1);
    // The scene is not expected to be ready when the call returns; the frames stepped next let the
    // load finish and the map become active.
    gm->LoadScene();
    Steps(3);
    EXPECT_FLOAT_EQ(showcase->lightAnimation->intensity, 0.8f);
    EXPECT_EQ(BattleCamera::I()->MinGroundToCameraOffsetY, 5.f);
    EXPECT_EQ(BattleCamera::I()->mMainCamera->backgroundColor, gm->GetCurrentConfigMapItem().lightColor);
    engine::Scene* map = engine::SceneManager::GetSceneByName("Map_Rooftop");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isLoaded());
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), map);
    // Additive: the game scene and its singletons stay.
    ASSERT_NE(engine::SceneManager::GetSceneByName(GameScene::kGameSceneName), nullptr);
    EXPECT_EQ(GameManager::Live(), gm);

    // Loaded already: neither built again nor made active again.
    ASSERT_TRUE(engine::SceneManager::SetActiveScene(game));
    gm->LoadScene();
    Steps(3);
    // The game scene was made active by hand beforehand, so a repeated load would show up either
    // as a second build or as a change of the active scene.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), game);

    // Every other map of the table has the packaged stage scene.
    gm->GetConfigMapItem(2);
    gm->LoadScene();
    Steps(2);
    engine::Scene* temple = engine::SceneManager::GetSceneByName("Map_Temple");
    ASSERT_NE(temple, nullptr);
    EXPECT_TRUE(temple->isLoaded());
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), temple);
    EXPECT_EQ(Log().Count("no map scene"), 0u);
    EXPECT_EQ(BattleCamera::I()->MinGroundToCameraOffsetY, 4.8f);

    // A map whose scene the game does not have is logged and loads nothing.
    ConfigMapItem& last = ConfigDataManager::configMap->records.back();
    // The record is changed in the shared table itself, so its name is kept here and put back
    // after the map has been chosen.
    const std::string name = last.nameMap;
    last.nameMap = "Map_NotBuilt";
    gm->GetConfigMapItem(last.id);
    last.nameMap = name;
    // The table already holds the real name again, yet the load still looks for the changed one:
    // the current map is a copy taken when it was chosen.
    gm->LoadScene();
    Steps(2);
    EXPECT_EQ(Log().Count("no map scene 'Map_NotBuilt'"), 1u);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), temple);
}

TEST_F(BootTest, EveryMapOfTheTableHasAStageSceneAfterTheBoot) {
    ASSERT_NE(Boot(), nullptr);
    const ConfigMap* maps = ConfigDataManager::configMap;
    ASSERT_NE(maps, nullptr);
    ASSERT_FALSE(maps->records.empty());
    for (const ConfigMapItem& map : maps->records) {
        SCOPED_TRACE(map.nameMap);
        EXPECT_TRUE(engine::SceneManager::IsRegistered(map.nameMap));
        // Additive, so the game scene stays loaded while the stages are brought in one after
        // another.
        ASSERT_TRUE(engine::SceneManager::LoadScene(map.nameMap, engine::LoadSceneMode::Additive));
        Step();
        engine::Scene* stage = engine::SceneManager::GetSceneByName(map.nameMap);
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(stage->isLoaded());
    }
    EXPECT_EQ(Log().Count("no map scene"), 0u);
}

TEST_F(BootTest, SavedSoundSwitchesReachTheMenuAudioAfterTheWait) {
    Boot();
    Data().SetMusicStatus(false);
    Data().SetSoundStatus(true);
    ASSERT_TRUE(SaveGameManager::I()->Save(true, true, true));
    Restart();
    Boot();
    AudioManager* audio = AudioManager::I();
    ASSERT_FALSE(audio->musics.empty());
    ASSERT_FALSE(audio->sounds.empty());
    // A switch that is off gives 0 and one that is on gives 1. Music and sound are saved with
    // opposite settings, so mixing up the two would fail.
    for (const Music& m : audio->musics) EXPECT_EQ(m.valueAddVolume, 0.f);
    for (const MenuSound& s : audio->sounds) EXPECT_EQ(s.valueSoundAdd, 1.f);

    Data().SetMusicStatus(true);
    Data().SetSoundStatus(false);
    ASSERT_TRUE(SaveGameManager::I()->Save(true, true, true));
    Restart();
    Boot();
    // Fetched again because the restart reset the engine; the earlier pointer belongs to the
    // previous run.
    audio = AudioManager::I();
    for (const Music& m : audio->musics) EXPECT_EQ(m.valueAddVolume, 1.f);
    for (const MenuSound& s : audio->sounds) EXPECT_EQ(s.valueSoundAdd, 0.f);
}

TEST_F(BootTest, TheChristmasLookHoldsOnlyBeforeItsEndDateAndWithTheFeatureOn) {
    struct NoelCase {
        const char* name;
        bool on;  // switched on before start-up
        int year, month, day;
        // 0 and 3 keep the look and -1 ends it; -2 is never stored but tells the loop below to
        // delete the preference.
        int feature115;  // -2: the preference is missing
        // Two separate results: a missing or disabled feature ends the look without marking the
        // event as finished, while reaching the end date does both.
        bool stays, finished;
    };
    const NoelCase cases[] = {
        {"off stays off", false, 2022, 12, 20, 0, false, false},
        {"on, feature on", true, 2022, 12, 20, 0, true, false},
        {"on, feature missing", true, 2022, 12, 20, -2, false, false},
        {"on, feature off", true, 2022, 12, 20, -1, false, false},
        {"on, last day before the end", true, 2023, 1, 30, 3, true, false},
        {"on, end date reached", true, 2023, 1, 31, 0, false, true},
        {"on, long after the end", true, 2026, 5, 1, 0, false, true},
    };
    for (const NoelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the clock, the preference and the flag are set, so that the boot below
        // finds the values of this case and not those of the one before.
        Restart();
        const auto when = KivFramework::UtcDateTime::FromCivil(c.year, c.month, c.day, 10, 0, 0).value();
        // Each case runs at 10:00 UTC on its day. 30 January 2023 still keeps the look, while 31
        // January already counts as past the end.
        engine::Clock::SetUtcNow(std::chrono::time_point_cast<engine::Clock::TimePoint::duration>(when));
        if (c.feature115 == -2)
            engine::PlayerPrefs::DeleteKey(GameManager::kPrefFeature115);
        else
            engine::PlayerPrefs::SetInt(GameManager::kPrefFeature115, c.feature115);
        GameManager::isNoelEvent = c.on;

        GameManager* gm = Boot();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(GameManager::isNoelEvent, c.stays);
        EXPECT_EQ(GameManager::finishEventNoel, c.finished);
        auto* flash = dynamic_cast<FlashScreen*>(gm->LoadingScreen());
        ASSERT_NE(flash, nullptr);
        // Exactly one of the two loading screen variants may be active, and it has to agree with
        // the flag the boot settled on.
        EXPECT_EQ(flash->noelObject->activeSelf(), c.stays);
        EXPECT_EQ(flash->normalObject->activeSelf(), !c.stays);
    }
}

TEST_F(BootTest, PopupsArePrebuiltClosedBeforeTheHubOpens) {
    WithHub();
    RegisterStandIn<HubStandIn>("Popup/DailyRewardPopup");
    GameManager* gm = Boot();
    ASSERT_NE(gm, nullptr);
    // Built, but not pushed: only the loading screen and the hub were opened.
    EXPECT_EQ(pushed, (std::vector<std::string>{"Menu/FlashScreen", "Menu/ChooseFighterMenuNew"}));
    EXPECT_EQ(CanvasManager::IsSpecificUIShown("Popup/DailyRewardPopup"), nullptr);
    // Inactive objects must be included, as a popup that is built but closed would otherwise not
    // be found.
    std::vector<HubStandIn*> all = engine::FindObjectsOfType<HubStandIn>(/*includeInactive=*/true);
    int closedPopups = 0;
    for (HubStandIn* s : all)
        if (s->UIIdentifier != "Menu/ChooseFighterMenuNew" && !s->gameObject()->activeSelf()) ++closedPopups;
    EXPECT_EQ(closedPopups, 1);
    // Opening it later reuses the pre-built one.
    ASSERT_NE(CanvasManager::Push("Popup/DailyRewardPopup"), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<HubStandIn>(true).size(), all.size());
}

TEST_F(BootTest, TheInterruptAdvertAfterALongAbsenceClosesTheSceneChangeOverlay) {
    Boot();
    // Being online lets an interstitial load in advance, so that one can be shown on the return.
    GoOnline();
    ASSERT_NE(CanvasManager::Push(ChangeScenePopup::kIdentifier), nullptr);
    ASSERT_NE(ChangeScenePopup::OpenInstance(), nullptr);
    engine::Engine::SendApplicationPause(true);
    // Just over the 30 seconds of absence from which the return asks for the interrupt advert.
    StepSeconds(31.f);
    engine::Engine::SendApplicationPause(false);
    EXPECT_EQ(InterstitialsAskedBy("GameManager"), 1u);
    // The overlay stays over the advert and closes once it has ended.
    EXPECT_NE(ChangeScenePopup::OpenInstance(), nullptr);
    EXPECT_TRUE(RunUntil([] { return ChangeScenePopup::OpenInstance() == nullptr; }, 3.f));
}

TEST_F(BootTest, TheGameScenesPopupFadeOpensAndClosesTheMessagePopup) {
    Boot();
    GlobalInfo* info = engine::FindObjectOfType<GlobalInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->valueAnimPopup.has_value());
    // Read from the scene's own settings, so the waits below follow the configured fade; the extra
    // 0.1 s lets its last frame pass.
    const float fade = info->valueAnimPopup->Duration;
    EXPECT_GT(fade, 0.f);

    int closed = 0;
    auto* popup = dynamic_cast<MessagePopup*>(CanvasManager::Push(
        MessagePopup::kIdentifier,
        {std::string("title"), std::string("content"), std::function<void()>([&closed] { ++closed; })}));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Holder.get(), nullptr);
    StepSeconds(fade + 0.1f);
    EXPECT_FLOAT_EQ(popup->Holder->alpha(), 1.f);
    popup->Close();
    StepSeconds(fade + 0.1f);
    // The callback must have run exactly once by the end of the closing fade, and the popup must
    // no longer be listed as shown.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(MessagePopup::kIdentifier), nullptr);
}
