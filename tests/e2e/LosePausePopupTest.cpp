// The defeat popup (the loss booked, the revive countdown, leaving once) and the pause popup.
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "menus/LosePopup.h"
#include "menus/PausePopup.h"
#include "menus/RankingPopup.h"
#include "tests/e2e/MatchScreensFixture.h"

namespace match {
namespace {

class LosePopupTest : public MatchScreensTest {
protected:
    // A live battle at story progress `progress`, lost; the defeat popup open.
    LosePopup* Lose(int progress, bool revive = true) {
        if (!menu) {
            BootForBattle(progress);
            menu = Live();
        }
        GlobalInfo::IsShowReplay = revive;
        Player()->SetHP(0);
        EXPECT_TRUE(RunUntil([] { return Shown<LosePopup>(LosePopup::kIdentifier) != nullptr; }, 3.f));
        return Shown<LosePopup>(LosePopup::kIdentifier);
    }
    // Closes the ranking popup once its OK button is there.
    bool CloseRanking() {
        RankingPopup* ranking = nullptr;
        if (!RunUntil([&] {
                ranking = Shown<RankingPopup>(RankingPopup::kIdentifier);
                return ranking && ranking->buttonOK->gameObject()->activeInHierarchy();
            }, 8.f))
            return false;
        return Press(ranking->buttonOK);
    }
    BattleMenu* menu = nullptr;
};

TEST_F(LosePopupTest, TheCountdownWarnsAtTenAndAtZeroLeavesThroughTheRankingToTheHub) {
    LosePopup* popup = Lose(3);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(data->GetLoseCount(GameMode::VERSUS), 1);
    EXPECT_TRUE(popup->HolderLose->gameObject()->activeSelf());
    EXPECT_FALSE(popup->HolderLose2->gameObject()->activeSelf());
    EXPECT_EQ(popup->TextCountDown->text, "25");
    StepSeconds(14.9f);
    EXPECT_FALSE(popup->warningAnimator->gameObject()->activeSelf());
    StepSeconds(0.2f);
    EXPECT_EQ(popup->timeCurrent, 10);
    EXPECT_TRUE(popup->warningAnimator->gameObject()->activeSelf());
    EXPECT_TRUE(popup->warningAnimator->enabled());
    StepSeconds(10.f);
    EXPECT_EQ(popup->TextCountDown->text, "0");
    ASSERT_TRUE(RunUntil([&] { return Pushes(RankingPopup::kIdentifier) == 1; }, 2.f));
    EXPECT_EQ(HubVisits(), 0u);
    ASSERT_TRUE(CloseRanking());
    ASSERT_TRUE(RunUntil([&] { return HubVisits() == 1; }, 3.f));
    EXPECT_EQ(Shown<LosePopup>(LosePopup::kIdentifier), nullptr);
}

TEST_F(LosePopupTest, LosingTheFirstStoryBattleGoesToTheHubWithoutTheRanking) {
    LosePopup* popup = Lose(0, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->HolderLose2->gameObject()->activeSelf());
    // The back key on the plain variant leaves like its continue button.
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return HubVisits() == 1; }, 3.f));
    EXPECT_EQ(Pushes(RankingPopup::kIdentifier), 0u);
}

// Whatever races the end of the countdown, and whatever pays out after leaving began, the popup
// leaves once.
TEST_F(LosePopupTest, ItLeavesOnceWhateverRacesTheCountdownAndALateReviveIsIgnored) {
    LosePopup* popup = Lose(3);
    ASSERT_NE(popup, nullptr);
    StepSeconds(25.1f);  // inside the countdown's closing fade
    Press(popup->ButtonNoThanks);
    popup->ClickNoThank();
    PressBack();
    Watched(true);
    popup->Replay();
    StepSeconds(1.f);
    EXPECT_EQ(Pushes(RankingPopup::kIdentifier), 1u);
    ASSERT_TRUE(CloseRanking());
    StepSeconds(2.f);
    EXPECT_EQ(HubVisits(), 1u);
    EXPECT_TRUE(GlobalInfo::IsShowReplay);
}

TEST_F(LosePopupTest, OneRevivePerVisitGivesHalfTheHpAndTheNextDefeatOffersNone) {
    LosePopup* popup = Lose(3);
    ASSERT_NE(popup, nullptr);
    StepSeconds(2.5f);
    int restarts = 0;
    const uint64_t id = BattleMenu::EventUpdateStartBattle.Add([&](bool intro) { restarts += intro ? 100 : 1; });
    Watched(true);
    ASSERT_TRUE(Press(popup->ButtonReplay));
    ASSERT_TRUE(RunUntil([] { return Shown<LosePopup>(LosePopup::kIdentifier) == nullptr; }, 2.f));
    BattleMenu::EventUpdateStartBattle.Remove(id);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(Player()->HP(), Player()->maxHP() / 2);
    EXPECT_FALSE(GlobalInfo::IsShowReplay);
    ASSERT_TRUE(RunUntil([&] { return menu->isLive; }, 6.f));
    popup = Lose(3, GlobalInfo::IsShowReplay);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->HolderLose->gameObject()->activeSelf());
    EXPECT_TRUE(popup->HolderLose2->gameObject()->activeSelf());
    EXPECT_EQ(data->GetLoseCount(GameMode::VERSUS), 2);
}

class PausePopupTest : public MatchScreensTest {};

TEST_F(PausePopupTest, ResumeReportsTheUnscaledLengthOfThePause) {
    BootForBattle(3);
    BattleMenu* menu = Live();
    ASSERT_NE(menu, nullptr);
    const int hp = Player()->HP();
    // The battle menu's pause (its button lies under the HUD's bar in the code-built template).
    menu->Pause();
    auto* popup = Shown<PausePopup>(PausePopup::kIdentifier);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Player()->isPause());
    EXPECT_FALSE(manager->inBattle);
    StepSeconds(2.f);
    EXPECT_TRUE(popup->animatorPopup->enabled());
    const float pressedAt = engine::Time::unscaledTime();
    ASSERT_TRUE(Press(popup->ButtonResume));
    Press(popup->ButtonClose);
    ASSERT_TRUE(RunUntil([] { return Shown<PausePopup>(PausePopup::kIdentifier) == nullptr; }, 2.f));
    const float paused = pressedAt - popup->timeStartPause;
    EXPECT_FALSE(Player()->isPause());
    EXPECT_TRUE(manager->inBattle);
    // Under 10 s: 30 HP per started second, counted to the end of the closing fade.
    EXPECT_LE(Player()->HP(), hp - static_cast<int>(paused + 1.f) * 30);
    EXPECT_GE(Player()->HP(), hp - static_cast<int>(paused + 2.f) * 30);
}

TEST_F(PausePopupTest, HomeGivesUpTheMatchAndATournamentAndBooksNothing) {
    BootForBattle(3);
    BattleMenu* menu = Live();
    ASSERT_NE(menu, nullptr);
    GameManager::isPlayTournament = GameManager::isInitTournament = true;
    // The battle menu's pause (its button lies under the HUD's bar in the code-built template).
    menu->Pause();
    auto* popup = Shown<PausePopup>(PausePopup::kIdentifier);
    ASSERT_NE(popup, nullptr);
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(popup->ButtonHome));
    Press(popup->ButtonHome);
    ASSERT_TRUE(RunUntil([&] { return HubVisits() == 1; }, 4.f));
    StepSeconds(1.f);
    EXPECT_EQ(HubVisits(), 1u);
    EXPECT_FALSE(GameManager::isPlayTournament);
    EXPECT_FALSE(GameManager::isInitTournament);
    EXPECT_EQ(data->GetWinCount(GameMode::VERSUS), 0);
    EXPECT_EQ(data->GetLoseCount(GameMode::VERSUS), 0);
    EXPECT_TRUE(GlobalInfo::IsFromPauseMenuToMainMenu);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace match
