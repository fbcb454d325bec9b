// The ranking popup: the player's row travelling from the old rank to the new one, the rank
// display, and an OK button that always comes.
#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/LeaderBoardItem.h"
#include "menus/LocalLeaderboard.h"
#include "menus/RankingPopup.h"
#include "tests/e2e/MatchScreensFixture.h"

namespace match {
namespace {

class RankingPopupTest : public MatchScreensTest {
protected:
    // A board where `above` generated players score 100 and the rest 25, the player last with
    // `score`, then `gain` points won.
    void Board(int above, int score, int gain) {
        engine::Json j;
        std::vector<int> names(999), scores(999);
        for (int k = 0; k < 999; ++k) {
            names[static_cast<size_t>(k)] = k;
            scores[static_cast<size_t>(k)] = k < above ? 100 : 25;
        }
        j["npcnames"] = names;
        j["npcscores"] = scores;
        j["myscore"] = score;
        j["myrank"] = 999;
        j["currentTime"] = 0;
        j["hightMyRank"] = 999;
        j["listRewardRankingHasGet"] = std::vector<bool>{};
        j["indexRewardCurrent"] = 0;
        LocalLeaderboard* board = LocalLeaderboard::I();
        board->SetData(j.dump());
        board->OnAllDataLoaded();
        board->AddMyScore(gain);
    }
    RankingPopup* Open() { return CanvasManager::PushAs<RankingPopup>(RankingPopup::kIdentifier); }
    static bool OkShown(RankingPopup* p) { return p->buttonOK->gameObject()->activeSelf(); }
    // Seconds from opening to the start of the travel (two single-frame waits included).
    static constexpr float kTravelStart = RankingPopup::kStartWait + RankingPopup::kBeforeMove + RankingPopup::kRowPlay +
                                          RankingPopup::kRowHold + 2.f / 60.f;
};

TEST_F(RankingPopupTest, TheRowTravelsFromTheOldRankToTheNewOneWhileRankAndScoreCount) {
    Boot();
    Board(939, 20, 10);
    RankingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->lastRank, 999);
    EXPECT_EQ(popup->currentRank, 939);
    EXPECT_EQ(popup->lastScore, 20);
    EXPECT_EQ(popup->currentScore, 30);
    LeaderBoardItem* row = popup->playerRankingItem.get();
    StepSeconds(RankingPopup::kStartWait + 0.1f);
    EXPECT_TRUE(row->gameObject()->activeSelf());
    EXPECT_EQ(row->numberRankingCache, 1000);
    EXPECT_EQ(row->animator->currentStateName(), "");
    // Frame boundaries may shift the timeline by a few frames; the checks keep clear of them.
    StepSeconds(kTravelStart - RankingPopup::kStartWait - 0.1f + RankingPopup::kTravel / 2.f);
    EXPECT_EQ(row->animator->currentStateName(), "Ranking_Up");
    EXPECT_NEAR(row->numberRankingCache, 970, 4);
    EXPECT_NEAR(row->scoreShown, 25, 1);
    const size_t confirms = Played(MenuSoundIndex::RANKING_CONFIRM);
    float t = RankingPopup::kTravel / 2.f;
    auto to = [&](float travel) {
        StepSeconds(travel - t);
        t = travel;
    };
    to(RankingPopup::kConfirmAt - 0.12f);
    EXPECT_EQ(Played(MenuSoundIndex::RANKING_CONFIRM), confirms);
    EXPECT_FALSE(popup->hasConfirmed);
    to(RankingPopup::kTravel + 0.05f);
    EXPECT_EQ(Played(MenuSoundIndex::RANKING_CONFIRM), confirms + 1);
    EXPECT_TRUE(popup->hasConfirmed);
    EXPECT_EQ(row->numberRankingCache, 940);
    EXPECT_EQ(row->scoreShown, 30);
    to(RankingPopup::kEndAt - 0.12f);
    EXPECT_FALSE(OkShown(popup));
    to(RankingPopup::kEndAt + 0.12f);
    EXPECT_TRUE(OkShown(popup));
    // Only OK closes it.
    PressBack();
    EXPECT_NE(Shown<RankingPopup>(RankingPopup::kIdentifier), nullptr);
    ASSERT_TRUE(Press(popup->buttonOK));
    EXPECT_EQ(Shown<RankingPopup>(RankingPopup::kIdentifier), nullptr);
}

TEST_F(RankingPopupTest, AnUnchangedRankShowsOkRightAfterTheListFadesIn) {
    Boot();
    Board(939, 20, 0);
    RankingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->lastRank, popup->currentRank);
    StepSeconds(RankingPopup::kStartWait + 0.1f);
    EXPECT_TRUE(OkShown(popup));
    EXPECT_EQ(popup->playerRankingItem->animator->currentStateName(), "");
    EXPECT_EQ(popup->playerRankingItem->numberRankingCache, 1000);
}

// One long frame that jumps from before the confirm step past the end of the travel never leaves
// the popup without its OK button.
TEST_F(RankingPopupTest, ALongFramePastTheConfirmStepStillConfirmsAndShowsOk) {
    Boot();
    Board(939, 20, 10);
    RankingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const size_t confirms = Played(MenuSoundIndex::RANKING_CONFIRM);
    StepSeconds(kTravelStart + 1.25f);
    EXPECT_FALSE(popup->hasConfirmed);
    engine::Time::SetTimeScale(3.f);
    Step(0.25f);  // 0.75 s of game time in one frame
    engine::Time::SetTimeScale(1.f);
    StepSeconds(0.1f);
    EXPECT_EQ(Played(MenuSoundIndex::RANKING_CONFIRM), confirms + 1);
    EXPECT_TRUE(OkShown(popup));
    EXPECT_EQ(popup->playerRankingItem->numberRankingCache, 940);
    EXPECT_EQ(popup->playerRankingItem->scoreShown, 30);
}

TEST_F(RankingPopupTest, MedalsForTheTopThreeANumberOnABackgroundToTenThenABareNumber) {
    Boot();
    Board(0, 0, 0);
    RankingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    LeaderBoardItem* row = popup->playerRankingItem.get();
    struct Case {
        int rank;
        bool medal;
        bool numberBackground;
    };
    for (const Case& c : {Case{1, true, false}, Case{3, true, false}, Case{4, false, true}, Case{10, false, true},
                          Case{11, false, false}, Case{999, false, false}}) {
        row->UpdateRank(c.rank, 7);
        EXPECT_EQ(row->iconRankingObject->activeSelf(), c.medal) << c.rank;
        EXPECT_EQ(row->numberRankingObject->gameObject()->activeSelf(), !c.medal) << c.rank;
        if (!c.medal) {
            EXPECT_EQ(row->numberRankingObject->enabled(), c.numberBackground) << c.rank;
            EXPECT_EQ(row->numberRanking->text, std::to_string(c.rank));
        }
        EXPECT_EQ(row->scoreUser->text, "7");
    }
}

}  // namespace
}  // namespace match
