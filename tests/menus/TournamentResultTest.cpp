/*
 * Checks the two popups around a tournament, the invitation before it and the result after it, by
 * pushing them directly without playing a bracket. The invitation's countdown depends on the
 * server clock, which the tests move by shifting a static start time and then stepping a frame so
 * the popup can react. The result popup picks its layout from the push parameters, and its rewards
 * are followed through the game data.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Press.h"
#include "engine/ui/Text.h"
#include "services/KivServer.h"
#include "tests/menus/TournamentFixture.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace tournament;
using KivFramework::DateTime;
using KivFramework::Server::KivServer;

namespace {

class InvitationTest : public TournamentTest {
protected:
    // The server clock reads `now` at this moment.
    static void SetServerNow(DateTime now) {
        // The current time is not stored, so the start is shifted by the difference between the
        // wanted and the present reading. A clock at 10:00 asked for 08:00 moves the start back
        // two hours, and time runs on from there.
        const DateTime current = KivServer::CurrentTimeUtc();
        KivServer::_utcStartTime += now - current;
    }
    static DateTime ServerNow() { return KivServer::CurrentTimeUtc(); }
    WorldTournamentPopup* Invite(DateTime end, bool noCountdown) {
        return dynamic_cast<WorldTournamentPopup*>(CanvasManager::Push(WorldTournamentPopup::kIdentifier, {end, noCountdown}));
    }
    void TearDown() override {
        // The start time is static and would carry a shifted clock into the next test.
        KivServer::_utcStartTime = UtcDateTime::MinValue();
        TournamentTest::TearDown();
    }
};

struct RemainCase {
    double seconds;
    const char* text;
};

class RemainTextTest : public ::testing::TestWithParam<RemainCase> {};

}  // namespace

// Rounding up comes before the split into units: 59.2 becomes 60 and shows as 0h 1m 0s, and
// 86399.5 becomes 86400 and moves to the day form. From one day up the seconds are dropped, so
// 90061 reads 1d 1h 1m. Negative time shows as zero.
TEST_P(RemainTextTest, TimeLeftIsShownInWholeSecondsRoundedUp) {
    EXPECT_EQ(WorldTournamentPopup::FormatTimeRemain(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, RemainTextTest,
                         ::testing::Values(RemainCase{90061.0, "1d 1h 1m"}, RemainCase{86400.0, "1d 0h 0m"},
                                           RemainCase{86399.5, "1d 0h 0m"}, RemainCase{3661.0, "1h 1m 1s"},
                                           RemainCase{59.2, "0h 1m 0s"}, RemainCase{0.2, "0h 0m 1s"},
                                           RemainCase{-3.0, "0h 0m 0s"}));

TEST_F(InvitationTest, TheCountdownFollowsTheServerClockAndClosesThePopupAtTheWindowsEnd) {
    SetServerNow(DateTime{} + std::chrono::hours(24 * 365 * 54));
    const DateTime end = ServerNow() + std::chrono::seconds(3661);
    WorldTournamentPopup* popup = Invite(end, false);
    ASSERT_NE(popup, nullptr);
    // Less than a second passes in one frame, so rounding up still gives the full 3661 s, or 1h 1m
    // 1s.
    Step();
    EXPECT_EQ(popup->textTimeRemain->text, "1h 1m 1s");
    // A server clock that jumps back only shows more time left.
    SetServerNow(ServerNow() - std::chrono::hours(2));
    Step();
    EXPECT_EQ(popup->textTimeRemain->text, "3h 1m 1s");
    EXPECT_TRUE(IsOpen(WorldTournamentPopup::kIdentifier));
    SetServerNow(end);
    Step();
    EXPECT_FALSE(IsOpen(WorldTournamentPopup::kIdentifier));

    // A window already over: the popup closes in its first frame; with no countdown it stays.
    Invite(end - std::chrono::hours(1), false);
    Step();
    EXPECT_FALSE(IsOpen(WorldTournamentPopup::kIdentifier));
    popup = Invite(end - std::chrono::hours(1), true);
    // A marker text: a countdown that still ran would overwrite it.
    popup->textTimeRemain->text = "template";
    StepSeconds(2.f);
    EXPECT_TRUE(IsOpen(WorldTournamentPopup::kIdentifier));
    EXPECT_EQ(popup->textTimeRemain->text, "template");
}

TEST_F(InvitationTest, JoiningSwitchesTheHubToTheTournamentAndNoThanksComesInLater) {
    int switched = 0;
    GlobalInfo::actionChangeTournament.Add(driver, [&switched] { ++switched; });
    WorldTournamentPopup* popup = Invite(DateTime{}, true);
    StepSeconds(3.f);
    EXPECT_FALSE(engine::ui::CanPress(popup->buttonNoThanks.get())) << "no thanks comes in after 3.5 s";
    EXPECT_EQ(popup->animatorButton->currentStateName(), "ButtonScaleWorldTournament");
    StepSeconds(0.6f);
    EXPECT_TRUE(engine::ui::CanPress(popup->buttonNoThanks.get()));
    ASSERT_TRUE(engine::ui::Press(popup->buttonNoThanks.get()));
    EXPECT_FALSE(GameManager::isPlayTournament);
    EXPECT_EQ(switched, 0);

    popup = Invite(DateTime{}, true);
    ASSERT_TRUE(engine::ui::Press(popup->buttonJoin.get()));
    EXPECT_TRUE(GameManager::isPlayTournament);
    EXPECT_EQ(switched, 1);
    EXPECT_FALSE(IsOpen(WorldTournamentPopup::kIdentifier));
}

// Pushed without parameters, the popup takes the loss layout. The booster comes with the opening
// itself, before any press, and further frames must not add another.
TEST_F(TournamentTest, TheLossLayoutGrantsOneCashBoosterEachOpening) {
    auto* popup = dynamic_cast<ResultTournamentPopup*>(CanvasManager::Push(ResultTournamentPopup::kIdentifier));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isWin);
    EXPECT_TRUE(popup->loseObject->activeSelf());
    EXPECT_FALSE(popup->winObject->activeSelf());
    EXPECT_EQ(data->GetBoosterNum(BoosterType::COIN), 1);
    EXPECT_EQ(popup->reason, "Rank_1_Tournament");
    EXPECT_TRUE(popup->rewardItemLose->boosterObject->activeSelf());
    StepSeconds(1.f);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::COIN), 1);
}

TEST_F(TournamentTest, AClaimBeforeTheChestStillGrantsTheChampionsRewardsOnce) {
    // No bracket has been opened here, so the flags are set by hand; otherwise their clearing on
    // leaving could not be seen.
    GameManager::isPlayTournament = GameManager::isInitTournament = true;
    auto* popup = dynamic_cast<ResultTournamentPopup*>(CanvasManager::Push(
        ResultTournamentPopup::kIdentifier, {TournamentMenu::ChampionRewards(), SpriteHandle("Avatar_30_0")}));
    ASSERT_NE(popup, nullptr);
    int hidden = 0;
    popup->SetActionHideRewardObject([&hidden] { ++hidden; });
    // Adding 100 tells the outcomes apart: 1 if the first action was kept, 100 if it was replaced,
    // 101 if both ran.
    popup->SetActionHideRewardObject([&hidden] { hidden += 100; });  // only the first is kept
    StepSeconds(0.5f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(data->GetSoftCurrency(), 0);
    ASSERT_TRUE(engine::ui::Press(popup->buttonClaimReward.get()));
    EXPECT_EQ(data->GetSoftCurrency(), 200);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::HP), 1);
    // Both calls bypass the buttons, so the popup itself must remember that the rewards were
    // already granted.
    popup->BackToMainMenu();  // a second leave
    popup->ShowReward();      // and a late chest
    EXPECT_EQ(data->GetSoftCurrency(), 200);
    EXPECT_FALSE(GameManager::isPlayTournament);
    EXPECT_FALSE(GameManager::isInitTournament);
    EXPECT_TRUE(RunUntil([this] { return IsOpen(kHub); }, 3.f));
}
