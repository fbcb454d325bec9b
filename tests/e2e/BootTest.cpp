// The boot and the player's records: the first and later runs, saving, and pausing and resuming.
#include "tests/e2e/BootFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "menus/FlashScreen.h"
#include "services/GameAds.h"
#include "services/GameIAP.h"
#include "state/GameMode.h"

#include <chrono>

using namespace boot;

TEST_F(BootTest, FirstRunOpensTheHubWithFighterOneAgainstSixAfterOneSecond) {
    WithHub();
    GameManager* gm = Boot();
    ASSERT_NE(gm, nullptr);
    HubStandIn* hub = Hub();
    ASSERT_NE(hub, nullptr);

    EXPECT_EQ(pushed, (std::vector<std::string>{"Menu/FlashScreen", "Menu/ChooseFighterMenuNew"}));
    // The wait is one frame, then 1 s of game time, then one frame per pre-built popup; the filter
    // and the scene change add a frame or two before it.
    EXPECT_GE(hub->openedAt, 1.f + 2.f / 60.f - 1e-4f);
    EXPECT_LE(hub->openedAt, 1.f + 6.f / 60.f);
    ASSERT_EQ(hub->params.size(), 1u);
    const BaseUIMenu* const* given = KivFramework::UI::GetParam<BaseUIMenu*>(hub->params, 0);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(*given, gm->LoadingScreen());
    ASSERT_NE(gm->LoadingScreen(), nullptr);
    EXPECT_EQ(gm->LoadingScreen()->UIIdentifier, "Menu/FlashScreen");

    EXPECT_EQ(GameManager::P1FighterID, std::vector<int>{1});
    EXPECT_EQ(GameManager::P2FighterID, std::vector<int>{6});
    EXPECT_EQ(Data().LastSelectFighter(), std::vector<int>{1});
    EXPECT_EQ(Data().CurrentGameMode(), GameMode::VERSUS);
    EXPECT_TRUE(gm->IsStart());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 1);
}

TEST_F(BootTest, RecordsRegisterInTheirFixedOrderAndReachTheFileSo) {
    Boot();
    const std::vector<std::string> order{"SaveGameData", "dailyreward", "ads", "remoteconfig", "locallb"};
    EXPECT_EQ(SaveGameManager::I()->mMandatory.Names(), order);
    // The purchase manager built its catalogue; its record "gameiap" stays unregistered.
    ASSERT_NE(GameIAP::I(), nullptr);
    EXPECT_EQ(GameIAP::I()->ActivePackages().size(), 3u);
    EXPECT_TRUE(SaveGameManager::I()->mOptional.empty());
    ASSERT_TRUE(SaveGameManager::I()->Save(true, true, true));
    EXPECT_EQ(SavedNames(), order);
    const auto record = SavedRecord("SaveGameData");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ((*record)["LastSelectFighters"], engine::Json::array({1}));
}

TEST_F(BootTest, TheAdvertRecordRoundTripsThroughTheSaveFile) {
    Boot();
    ASSERT_TRUE(SaveGameManager::I()->Save(true, true, true));
    EXPECT_EQ(SavedRecord("ads"),
              engine::Json::parse(R"({"RemoveAds":false,"RewardAdsViewed":0,"UseInterstitialForReward":false,)"
                                  R"("TotalOfferwallCreditRewarded":{"_keys":["Credits"],"_values":[0]},"AdsDownloadTimeout":-1})"));
    KivFramework::Ads::AdsManager::I()->PurchaseRemoveAds();
    ASSERT_TRUE(SaveGameManager::I()->Save(true, true, true));

    Restart();
    Boot();
    EXPECT_TRUE(KivFramework::Ads::AdsManager::I()->IsAdsRemoved());
    EXPECT_EQ((*SavedRecord("ads"))["RemoveAds"], true);
}

TEST_F(BootTest, LaterRunKeepsTheSavedFighterAndLetsTheHubChooseTheEnemy) {
    Boot();
    Data().SetLastSelectFighter({4});
    Data().SetStoryModeProgress(3);
    Data().SetCurrentGameMode(GameMode::TOURNAMENT);
    ASSERT_TRUE(SaveGameManager::I()->Save(true, true, true));

    Restart();
    Boot();
    EXPECT_EQ(GameManager::P1FighterID, std::vector<int>{4});
    EXPECT_EQ(GameManager::P2FighterID, std::vector<int>{-1});
    EXPECT_EQ(Data().LastSelectFighter(), std::vector<int>{4});
    // Whatever mode was saved, the game starts in the story mode, and the record is due a write.
    EXPECT_EQ(Data().CurrentGameMode(), GameMode::VERSUS);
    EXPECT_TRUE(Data().DataChanged());
    EXPECT_EQ(Data().GetStoryModeProgress(), 3);
}

TEST_F(BootTest, ASavedFighterTheTablesLackFallsBackToTheFirstOne) {
    Boot();
    Data().SetLastSelectFighter({999});
    ASSERT_TRUE(SaveGameManager::I()->Save(true, true, true));

    Restart();
    Boot();
    EXPECT_EQ(GameManager::P1FighterID, std::vector<int>{1});
    EXPECT_EQ(Data().LastSelectFighter(), std::vector<int>{1});
    EXPECT_TRUE(Log().Contains("the saved fighter 999 is not in the fighter table; fighter 1 is selected",
                               engine::LogLevel::Warning));
}

TEST_F(BootTest, AutoSaveWritesEveryFiveSecondsOfGameTimeAndStallsAtTimeScaleZero) {
    Boot();
    // Let the first write after the boot (remote values, the first auto-save) happen.
    StepSeconds(6.f);
    const int before = SavedCash();
    ASSERT_GE(before, 0);

    Data().AddSoftCurrency(250, "test");
    const double changedAt = engine::Time::timeAsDouble();
    ASSERT_TRUE(RunUntil([&] { return SavedCash() == before + 250; }, 6.f));
    EXPECT_LE(engine::Time::timeAsDouble() - changedAt, 5.0 + 1e-3);

    // A frozen game (the pause popup) writes nothing, however long it stays so.
    Data().AddSoftCurrency(50, "test");
    engine::Time::SetTimeScale(0.f);
    StepSeconds(30.f);
    EXPECT_EQ(SavedCash(), before + 250);
    engine::Time::SetTimeScale(1.f);
    EXPECT_TRUE(RunUntil([&] { return SavedCash() == before + 300; }, 5.1f));
}

TEST_F(BootTest, GoingToTheBackgroundWritesTheChangedRecordsAtOnce) {
    Boot();
    StepSeconds(6.f);
    const int before = SavedCash();
    Data().AddSoftCurrency(70, "test");
    engine::Time::SetTimeScale(0.f);  // no auto-save can be the one that writes
    engine::Engine::SendApplicationPause(true);
    EXPECT_EQ(SavedCash(), before + 70);
    EXPECT_FALSE(Data().DataChanged());
    engine::Engine::SendApplicationPause(false);
}

TEST_F(BootTest, PausesBeforeTheRecordsAreLoadedChangeNothing) {
    engine::SceneManager::LoadScene(GameScene::kStartSceneIndex);
    Step();  // the filter loads the game scene at the end of this frame
    engine::Engine::SendApplicationPause(true);
    engine::Engine::SendApplicationPause(false);
    EXPECT_FALSE(SavedRecord("SaveGameData").has_value());
    EXPECT_TRUE(interstitialsAsked.empty());
}

namespace {

struct ResumeCase {
    const char* name;
    const char* open;  // identifier of the open menu, or ""
    bool tournament;
    float away;
    const char* call;  // what the open screen was asked, or ""
    bool interrupt;    // the interrupt advert was asked for
};

}  // namespace

TEST_F(BootTest, ResumeRulesFollowWhatIsOpenAndHowLongTheAppWasAway) {
    const ResumeCase cases[] = {
        {"short absence in the hub", "", false, 29.9f, "", false},
        {"long absence in the hub", "", false, 30.f, "", true},
        {"battle open", "Menu/BattleMenu", false, 12.5f, "battle 125 30", false},
        {"battle open during a tournament", "Menu/BattleMenu", true, 40.f, "battle 400 30", false},
        {"bracket open", "Menu/TournamentMenu", true, 1.f, "tournament back", false},
        {"search open", "Menu/FindingMenu", true, 1.f, "finding back", false},
        {"bracket open outside a tournament run", "Menu/TournamentMenu", false, 1.f, "", false},
        {"tournament run with neither screen", "", true, 40.f, "", true},
    };
    RegisterStandIn<BattleMenuStandIn>("Menu/BattleMenu");
    RegisterStandIn<TournamentMenuStandIn>("Menu/TournamentMenu");
    RegisterStandIn<FindingMenuStandIn>("Menu/FindingMenu");
    Boot();
    GoOnline();
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* id : {"Menu/BattleMenu", "Menu/TournamentMenu", "Menu/FindingMenu"})
            CanvasManager::Pop(id);
        if (*c.open) {
            ASSERT_NE(CanvasManager::Push(c.open), nullptr);
        }
        GameManager::isPlayTournament = c.tournament;
        Calls().clear();
        Log().Clear();
        interstitialsAsked.clear();

        engine::Engine::SendApplicationPause(true);
        StepSeconds(c.away);
        engine::Engine::SendApplicationPause(false);

        EXPECT_EQ(Calls(), *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
        EXPECT_EQ(InterstitialsAskedBy("GameManager"), c.interrupt ? 1u : 0u);
        StepSeconds(2.f);  // the advert closes and the guard after it lapses
    }
}

TEST_F(BootTest, APauseDuringAGameAdvertIsNotRecorded) {
    Boot();
    GoOnline();
    engine::Engine::SendApplicationPause(true);
    StepSeconds(5.f);
    engine::Engine::SendApplicationPause(false);
    EXPECT_TRUE(interstitialsAsked.empty());

    // An advert takes the app to the background: that pause is not recorded...
    GameAds::isShowAds = true;
    engine::Engine::SendApplicationPause(true);
    StepSeconds(26.f);
    GameAds::isShowAds = false;
    // ...so the return measures from the pause before it, 31 s ago.
    engine::Engine::SendApplicationPause(false);
    EXPECT_EQ(InterstitialsAskedBy("GameManager"), 1u);
}
