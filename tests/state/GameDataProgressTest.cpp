// Story progress, per-mode counters, the tutorial flags, settings, vibration and the rating rule.
#include "tests/state/GameDataFixture.h"

#include "engine/os/Platform.h"
#include "state/GameRemoteConfig.h"

// A lower value is ignored, so 5 followed by 3 stays 5. The level is the progress plus one, which
// gives 6.
TEST_F(GameDataTest, StoryProgressNeverGoesDown) {
    Fresh();
    data->SetStoryModeProgress(5);
    data->SetStoryModeProgress(3);
    EXPECT_EQ(data->GetStoryModeProgress(), 5);
    EXPECT_EQ(data->GetStoryLevel(), 6);
}

TEST_F(GameDataTest, CountersArePerModeAndIgnoreUnknownModes) {
    Fresh();
    data->AddMatchCount(GameMode::VERSUS);
    data->AddMatchCount(GameMode::EVENT);
    data->AddMatchCount(GameMode::EVENT);
    data->WinBattle(GameMode::TOURNAMENT);
    data->LoseBattle(GameMode::SURVIVAL);
    data->LoseBattle(GameMode::SURVIVAL);
    // The number of the mode is the index into each list: VERSUS 0, TOURNAMENT 1, SURVIVAL 2 and
    // EVENT 4. Wins and losses do not add a match, so the two survival losses leave entry 2 of
    // MatchRecord at 0.
    EXPECT_EQ(R().MatchRecord, (std::vector<int>{1, 0, 0, 0, 2}));
    EXPECT_EQ(R().WinRecord, (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(R().LostRecord, (std::vector<int>{0, 0, 2, 0, 0}));
    EXPECT_EQ(data->GetMatchCount(GameMode::EVENT), 2);
    EXPECT_EQ(data->GetWinCount(GameMode::TOURNAMENT), 1);
    EXPECT_EQ(data->GetLoseCount(GameMode::SURVIVAL), 2);
    // The lists have five entries, so 5 is the first index past the end. Writes with it change
    // nothing and leave the record unmarked; reads fall back to 0 and EASY.
    const auto unknown = static_cast<GameMode>(5);
    data->SetDataChanged(false);
    data->AddMatchCount(unknown);
    data->LoseBattle(unknown);
    EXPECT_EQ(data->GetMatchCount(unknown), 0);
    EXPECT_EQ(data->GetDifficulty(unknown), GameDifficult::EASY);
    EXPECT_FALSE(data->DataChanged());
}

TEST_F(GameDataTest, TheTutorialWinIsReportedOnce) {
    Fresh();
    // The flag is global state that the first versus win uses up. The second win finds it already
    // false, yet both wins are counted.
    GlobalInfo::IsTrackingTutorialBattle = true;
    data->WinBattle(GameMode::VERSUS);
    EXPECT_FALSE(GlobalInfo::IsTrackingTutorialBattle);
    data->WinBattle(GameMode::VERSUS);
    EXPECT_FALSE(GlobalInfo::IsTrackingTutorialBattle);
    EXPECT_EQ(data->GetWinCount(GameMode::VERSUS), 2);
    // A loss leaves the pending tutorial report alone.
    GlobalInfo::IsTrackingTutorialBattle = true;
    data->LoseBattle(GameMode::VERSUS);
    EXPECT_TRUE(GlobalInfo::IsTrackingTutorialBattle);
}

TEST_F(GameDataTest, TutorialStepsOutsideTheStepsAreNotDone) {
    Fresh();
    EXPECT_FALSE(data->IsDoneAllTutorialBattle());
    // The casts make values just outside either end of the steps, 2 and -1. Setting them must
    // neither write past the list nor count towards the tutorial being complete.
    data->SetDoneTutorialBattle(static_cast<TutorialBattleStep>(2));
    data->SetDoneTutorialBattle(static_cast<TutorialBattleStep>(-1));
    EXPECT_FALSE(data->IsDoneTutorialBattle(static_cast<TutorialBattleStep>(2)));
    EXPECT_FALSE(data->IsDoneTutorialBattle(static_cast<TutorialBattleStep>(-1)));
    data->SetDoneTutorialBattle(TutorialBattleStep::ATK);
    EXPECT_TRUE(data->IsDoneTutorialBattle(TutorialBattleStep::ATK));
    EXPECT_FALSE(data->IsDoneAllTutorialBattle());
    // ATK alone was not enough; with ULTIMATE every step is done and the combined check turns
    // true.
    data->SetDoneTutorialBattle(TutorialBattleStep::ULTIMATE);
    EXPECT_TRUE(data->IsDoneAllTutorialBattle());
}

TEST_F(GameDataTest, VibrationNeedsTheConditionTheRemoteSwitchAndThePlayersSwitch) {
    struct Case {
        bool condition, remote, player;
    };
    // The platform keeps a running count, so the test compares against its starting value and
    // raises the expected number only when a vibration is due.
    int expected = engine::Platform::VibrationCount();
    // The remote switch is off in a new remote configuration.
    Fresh();
    // The condition is true and the player's switch starts on, so the remote switch alone holds
    // the vibration back here.
    data->DoVibration(true);
    EXPECT_EQ(engine::Platform::VibrationCount(), expected);
    // One case has all three switches on, three have a single one off, and the last has two off.
    // Only the first may raise the count, so the total grows by exactly one over the loop.
    for (const Case c : {Case{true, true, true}, Case{false, true, true}, Case{true, false, true},
                         Case{true, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.condition << c.remote << c.player);
        Fresh();
        GameRemoteConfigSingleton::I()->IsVibration(c.remote);
        data->SetVibrationStatus(c.player);
        data->DoVibration(c.condition);
        if (c.condition && c.remote && c.player) ++expected;
        EXPECT_EQ(engine::Platform::VibrationCount(), expected);
    }
}

TEST_F(GameDataTest, TheRatePopupIsDueAtThreeAndAgainAtFourteen) {
    Fresh();
    EXPECT_FALSE(data->IsShowRatePopup());
    data->SetStoryModeProgress(3);
    EXPECT_TRUE(data->IsShowRatePopup());
    // Passing false closes the popup without a rating. That settles only the request at 3, so the
    // one at 14 still comes.
    data->SetShowRate(false);
    EXPECT_FALSE(data->IsShowRatePopup());
    data->SetStoryModeProgress(14);
    EXPECT_TRUE(data->IsShowRatePopup());
    data->SetShowRate(false);
    EXPECT_FALSE(data->IsShowRatePopup());

    // Rating at any progress settles both requests.
    GameData* other = NewGameData();
    other->SetData("");
    other->SetStoryModeProgress(7);
    other->SetShowRate(true);
    // Progress 14 would normally bring the second request, but the rating given at 7 has already
    // set both IsShowRate and IsShowRateAgain.
    other->SetStoryModeProgress(14);
    EXPECT_FALSE(other->IsShowRatePopup());
    EXPECT_TRUE(other->Record().IsShowRate);
    EXPECT_TRUE(other->Record().IsShowRateAgain);
}

TEST_F(GameDataTest, SettingsAndFlagsAreStoredAsGiven) {
    Fresh();
    data->SetPlayerName("Zed");
    data->SetCurrentGameMode(GameMode::TRAINING);
    data->SetDifficulty(GameMode::TRAINING, GameDifficult::HARD);
    // Sound and music start on, so false is the value that proves the setter wrote something.
    data->SetSoundStatus(false);
    data->SetMusicStatus(false);
    data->SetHasShowFreeBooster(true);
    data->SetHasShowSegmentAdsIs(true);
    data->SetNumberStartShowAdsInter(4);
    data->SetNumberWin(3);
    data->SetHasShowTutorialMainMenuMerge(true);
    EXPECT_EQ(data->GetPlayerName(), "Zed");
    EXPECT_EQ(data->CurrentGameMode(), GameMode::TRAINING);
    EXPECT_EQ(data->GetDifficulty(GameMode::TRAINING), GameDifficult::HARD);
    EXPECT_FALSE(data->GetSoundStatus());
    EXPECT_FALSE(data->GetMusicStatus());
    // Vibration is not set in this test, so this reads its default and also shows that the sound
    // and music setters leave it alone.
    EXPECT_TRUE(data->GetVibrationStatus());
    EXPECT_TRUE(data->HasShowFreeBooster());
    EXPECT_TRUE(data->HasShowSegmentAdsIs());
    EXPECT_EQ(data->NumberStartShowAdsInter(), 4);
    EXPECT_EQ(data->numberWin(), 3);
    EXPECT_TRUE(data->HasShowTutorialMainMenuMerge());
}
