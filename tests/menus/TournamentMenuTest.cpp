#include "engine/ui/Press.h"
#include "engine/ui/Text.h"
#include "tests/menus/TournamentFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace tournament;

namespace {

// The slot that won pair `pair` of the stage being settled (its entry is not negated).
int WinnerOfPair(const TournamentMenu& menu, size_t pair) {
    // Pair 1 covers entries 2 and 3: with -2 and 3 there, slot 3 won; with 2 and -3 the first is
    // returned unseen by the second. Slot 0 has no distinct negative, so a pair holding it cannot
    // be judged this way.
    const int a = menu.listIndexUserRemain.at(2 * pair), b = menu.listIndexUserRemain.at(2 * pair + 1);
    return a >= 0 ? a : b;
}

}  // namespace

TEST_F(TournamentTest, AFreshBracketSeatsEightEntrantsWhoArriveOnTheirClocksBeforeTheFirstHandOver) {
    TournamentMenu* menu = Open(30, 1);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->listIndexCharacter.size(), 8u);
    EXPECT_EQ(menu->listIndexCharacter[0], 30);
    EXPECT_EQ(menu->listIndexSkinCharacter[0], 1);
    const std::set<int> entrants(menu->listIndexCharacter.begin() + 1, menu->listIndexCharacter.end());
    EXPECT_EQ(entrants.size(), 7u);
    EXPECT_FALSE(entrants.count(30));
    for (size_t s = 1; s < 8; ++s) EXPECT_NE(menu->listIndexSkinCharacter[s], 2) << "an entrant wears the event skin";
    EXPECT_EQ(menu->numberOpponent->text, "1/8");
    EXPECT_EQ(data->NumberPlayTournament(), 1);
    EXPECT_EQ(gm->numberStepPlayerLoseInTournament, -1);
    EXPECT_TRUE(GameManager::isInitTournament);

    // Arrival clocks fall in an early window of 2 to 5 s or a late one of 10 to 15 s, so one
    // comparison with 5 tells the windows apart.
    int early = 0;
    for (size_t s = 1; s < 8; ++s) {
        const float t = menu->listCharacterItem[s]->timeShow;
        EXPECT_TRUE((t >= 2.f && t <= 5.f) || (t >= 10.f && t <= 15.f)) << t;
        early += t <= 5.f;
    }
    EXPECT_GE(early, 1);
    EXPECT_LE(early, 2);

    // Each arrival is counted half a second after its reveal; the marker waits for the eighth.
    std::vector<float> arrivals;
    const double start = engine::Time::unscaledTimeAsDouble();
    int counted = 1;
    float vsShownAt = -1.f;
    // The marker can appear as late as about 17 s: a clock of 15 s, 0.5 s to be counted, 0.6 s
    // around the banner and 0.95 s of line. The 30 s limit leaves room for that and still ends a
    // run that stalls.
    while (!IsOpen(kFinding) && engine::Time::unscaledTimeAsDouble() - start < 30.0) {
        Step();
        const float now = static_cast<float>(engine::Time::unscaledTimeAsDouble() - start);
        if (menu->numberUser > counted) {
            counted = menu->numberUser;
            arrivals.push_back(now);
        }
        if (vsShownAt < 0.f && menu->transformVSObject->gameObject()->activeSelf()) {
            vsShownAt = now;
            EXPECT_EQ(menu->numberUser, 8);
        }
    }
    ASSERT_TRUE(IsOpen(kFinding));
    ASSERT_EQ(arrivals.size(), 7u);
    // Clocks are stored by slot but arrivals were recorded by time, so the expected moments are
    // sorted first. A clock of 12 s is due at 12.5 s.
    std::vector<float> due;
    for (size_t s = 1; s < 8; ++s) due.push_back(menu->listCharacterItem[s]->timeShow + 0.5f);
    std::sort(due.begin(), due.end());
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(arrivals[i], due[i], 0.06f);
    EXPECT_EQ(menu->numberOpponent->text, "8/8");
    // 0.3 s, the banner hides, 0.3 s, then the player's first line (0.95 s) before the marker.
    EXPECT_NEAR(vsShownAt, arrivals.back() + 0.6f + 0.95f, 0.1f);

    // The hand-over: the slot at position 1, its flag and name, the bracket closed into the cache.
    EXPECT_EQ(Opponent(), menu->listIndexCharacter[1]);
    EXPECT_EQ(GameManager::IndexSkinP2, menu->listIndexSkinCharacter[1]);
    auto* search = dynamic_cast<uistack::TestScreen*>(CanvasManager::IsSpecificUIShown(kFinding));
    ASSERT_NE(search, nullptr);
    ASSERT_EQ(search->lastParams.size(), 2u);
    EXPECT_EQ(*GetParam<SpriteHandle>(search->lastParams, 0), menu->listCharacterItem[1]->GetSpriteFlag());
    EXPECT_EQ(KivFramework::UI::GetParamText(search->lastParams, 1), menu->listCharacterItem[1]->GetNameCharacter());
    EXPECT_FALSE(IsOpen(TournamentMenu::kIdentifier));
    // Closed but not destroyed: the lookup still finds the same object, and the later stages
    // depend on getting it back.
    EXPECT_EQ(Bracket(), menu);
}

TEST_F(TournamentTest, TheChampionMeetsTheNeighbourWinnerEachStageAndOpensTheChestOnce) {
    TournamentMenu* menu = Open();
    UntilSearch();
    EXPECT_EQ(Opponent(), menu->listIndexCharacter[1]);
    const int cash = data->GetSoftCurrency();
    for (int stage = 1; stage <= 2; ++stage) {
        ASSERT_EQ(ReturnFromBattle(true), menu) << "the cached bracket comes back";
        StepSeconds(0.35f);
        EXPECT_EQ(menu->numberStep, stage);
        // The winner is already in the list although its line is revealed later. It must be read
        // before the search opens, because the list then shrinks to the survivors: after stage 1
        // pair 1 would name the next stage's entries, and after stage 2, with two entries left,
        // at() would throw.
        const int neighbour = WinnerOfPair(*menu, 1);
        UntilSearch();
        EXPECT_EQ(gm->numberStepTournament, stage);
        EXPECT_EQ(Opponent(), menu->listIndexCharacter[static_cast<size_t>(neighbour)]) << "stage " << stage;
        EXPECT_EQ(menu->listIndexUserRemain.size(), 8u >> stage);
    }
    ReturnFromBattle(true);
    StepSeconds(1.2f);
    EXPECT_EQ(Result(), nullptr);
    StepSeconds(0.2f);
    ResultTournamentPopup* result = Result();
    ASSERT_NE(result, nullptr) << "the champion popup opens 1.3 s after the bracket reopens";
    EXPECT_TRUE(result->isWin);
    EXPECT_EQ(menu->listIndexUserLose.size(), 7u);
    EXPECT_EQ(data->GetSoftCurrency(), cash) << "nothing is granted before the chest opens";

    StepSeconds(0.5f);
    ASSERT_TRUE(engine::ui::Press(result->buttonShowReward.get()));
    EXPECT_FALSE(engine::ui::Press(result->buttonShowReward.get())) << "the chest opens once";
    // Calling the method directly goes round the button, so this checks that the grant itself
    // happens once, not merely that the button stops responding.
    result->ShowReward();
    EXPECT_EQ(data->GetSoftCurrency(), cash + 200);
    for (BoosterType b : {BoosterType::HP, BoosterType::POWER, BoosterType::COIN}) EXPECT_EQ(data->GetBoosterNum(b), 1);
    EXPECT_EQ(result->parentRewardItem->childCount(), 4);
    EXPECT_FALSE(menu->rewardObject->activeSelf()) << "the win animation hid the bracket's reward display";

    ASSERT_TRUE(engine::ui::Press(result->buttonClaimReward.get()));
    EXPECT_FALSE(GameManager::isPlayTournament);
    EXPECT_FALSE(GameManager::isInitTournament);
    EXPECT_TRUE(RunUntil([this] { return IsOpen(kHub); }, 3.f));
    EXPECT_EQ(data->GetSoftCurrency(), cash + 200) << "leaving after the chest grants nothing more";
}

// Inclusive bounds in seconds for the reveal times of the pairs the player is not in, given the
// kind of battle just fought.
struct RevealCase {
    bool longBattle;
    float lo, hi;
};

class TournamentRevealTest : public TournamentTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(TournamentRevealTest, OtherPairsAreRevealedSoonerAfterALongBattle) {
    TournamentMenu* menu = Open();
    UntilSearch();
    ReturnFromBattle(true, GetParam().longBattle);
    StepSeconds(0.35f);
    ASSERT_EQ(menu->listTimeFinishMatch.size(), 4u);
    EXPECT_EQ(menu->listTimeFinishMatch[0], -1.f) << "the player's pair was fought";
    for (size_t p = 1; p < 4; ++p) {
        EXPECT_GE(menu->listTimeFinishMatch[p], GetParam().lo);
        EXPECT_LE(menu->listTimeFinishMatch[p], GetParam().hi);
    }
}

INSTANTIATE_TEST_SUITE_P(BattleLength, TournamentRevealTest,
                         ::testing::Values(RevealCase{false, 15.f, 20.f}, RevealCase{true, 5.f, 10.f}));

TEST_F(TournamentTest, KnockedOutInTheFirstStageTheRestSettlesItselfAndTheConsolationIsGrantedOnce) {
    TournamentMenu* menu = Open();
    UntilSearch();
    ReturnFromBattle(false);
    const double start = engine::Time::unscaledTimeAsDouble();
    // Stays -1 until the final has been revealed. Step 3 alone is not enough, as a line may still
    // be running; keeping the first frame that meets both conditions lets the popup's 0.5 s delay
    // be measured.
    double finalRevealed = -1.0;
    while (!Result() && engine::Time::unscaledTimeAsDouble() - start < 120.0) {
        Step();
        if (finalRevealed < 0.0 && menu->numberStep == 3 && !menu->startRunLine)
            finalRevealed = engine::Time::unscaledTimeAsDouble();
    }
    ResultTournamentPopup* result = Result();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isWin);
    EXPECT_FALSE(IsOpen(kFinding)) << "no battle is fought once the player is out";
    ASSERT_GT(finalRevealed, 0.0);
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - finalRevealed, 0.5, 0.05);
    EXPECT_EQ(menu->listIndexUserLose.size(), 7u) << "every stage was decided";
    EXPECT_EQ(menu->listIndexUserLose.front(), 0);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::COIN), 1);

    // A return from the background (or the bracket's close button) while the popup shows.
    menu->LeaveForHub();
    Steps(5);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::COIN), 1) << "the consolation is not granted again";
    EXPECT_EQ(Result(), result);
    ASSERT_TRUE(engine::ui::Press(result->buttonClaimLose.get()));
    EXPECT_TRUE(RunUntil([this] { return IsOpen(kHub); }, 3.f));
    EXPECT_EQ(data->GetBoosterNum(BoosterType::COIN), 1);
}

TEST_F(TournamentTest, ClosingTheBracketAfterAKnockOutOpensTheLossPopupAtOnce) {
    TournamentMenu* menu = Open();
    UntilSearch();
    ReturnFromBattle(false);
    StepSeconds(1.f);
    ASSERT_EQ(Result(), nullptr);
    ASSERT_TRUE(engine::ui::Press(menu->buttonClose.get()));
    ASSERT_NE(Result(), nullptr);
    EXPECT_FALSE(GameManager::isPlayTournament);
    // The loss popup grants its booster on opening, so a count still at 1 after a minute shows
    // that no second popup opened.
    StepSeconds(60.f);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::COIN), 1) << "the stopped simulation opens no second popup";
}

// With the final lost there is no other pair left to decide, so the popup follows after the same
// 1.3 s as a win instead of waiting for reveal times.
TEST_F(TournamentTest, LosingTheFinalIsSettledWithoutSimulation) {
    TournamentMenu* menu = Open();
    UntilSearch();
    for (int stage = 1; stage <= 2; ++stage) {
        ReturnFromBattle(true);
        UntilSearch();
    }
    const int finalist = menu->listIndexUserRemain[1];
    ReturnFromBattle(false);
    StepSeconds(1.2f);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_TRUE(menu->listTimeFinishMatch.empty() || !menu->startRunLine);
    StepSeconds(0.2f);
    ASSERT_NE(Result(), nullptr);
    EXPECT_FALSE(Result()->isWin);
    // The entry has not been negated, so the finalist stands as the winner.
    EXPECT_EQ(menu->listIndexUserRemain[1], finalist);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::COIN), 1);
    EXPECT_EQ(data->GetSoftCurrency(), 0);
}

TEST_F(TournamentTest, AbandoningWhileStillInGivesNoRewardAndReturnsToTheHub) {
    TournamentMenu* menu = Open();
    // At 3 s no more than two of the seven entrants can have arrived, since the others have clocks
    // of 10 s or more, so the close cuts the arrivals off midway.
    StepSeconds(3.f);
    ASSERT_TRUE(engine::ui::Press(menu->buttonClose.get()));
    EXPECT_FALSE(GameManager::isPlayTournament);
    EXPECT_FALSE(GameManager::isInitTournament);
    EXPECT_TRUE(RunUntil([this] { return IsOpen(kHub); }, 3.f));
    // Takes the run past 23 s, well beyond the latest arrival at 15.5 s, so a timer left running
    // would have shown itself.
    StepSeconds(20.f);
    EXPECT_FALSE(IsOpen(kFinding)) << "the arrivals stopped with the bracket";
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(data->GetSoftCurrency(), 0);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::COIN), 0);
}

TEST_F(TournamentTest, ABracketThatCannotBeFilledIsRefusedAndTheHubComesBack) {
    // Six is one short of the seven entrants needed, and 0 covers an empty roster. The fixture's
    // extra fighter 30 does not make up the number.
    for (int selectable : {6, 0}) {
        SetSelectableFighters(selectable);
        GameManager::isInitTournament = false;
        Open();
        EXPECT_TRUE(Log().Contains("7 are needed")) << selectable;
        EXPECT_FALSE(GameManager::isPlayTournament);
        EXPECT_FALSE(GameManager::isInitTournament);
        EXPECT_TRUE(RunUntil([this] { return IsOpen(kHub); }, 3.f));
        EXPECT_FALSE(IsOpen(TournamentMenu::kIdentifier));
        EXPECT_EQ(data->NumberPlayTournament(), 0);
    }
}

TEST_F(TournamentTest, ASecondTournamentStartsFromAnEmptyBracket) {
    TournamentMenu* menu = Open(30, 0);
    UntilSearch();
    ReturnFromBattle(false);
    ASSERT_TRUE(RunUntil([this] { return Result() != nullptr; }, 120.f));
    ASSERT_TRUE(engine::ui::Press(Result()->buttonClaimLose.get()));
    ASSERT_TRUE(RunUntil([this] { return IsOpen(kHub); }, 3.f));

    fighters.records.push_back(Fighter(31));
    // The cached object is reused, so anything the first run left in its lists, step counter or
    // defeat flag would show in the checks below.
    ASSERT_EQ(Open(31, 2), menu);
    EXPECT_TRUE(menu->listIndexUserLose.empty());
    EXPECT_EQ(menu->listIndexUserRemain, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(menu->numberStep, 0);
    EXPECT_FALSE(menu->isPlayerLose);
    EXPECT_EQ(menu->listIndexCharacter[0], 31);
    EXPECT_EQ(data->NumberPlayTournament(), 2);
    UntilSearch();
    // A win followed by another search shows that the earlier defeat is gone, since a knocked-out
    // player gets no further search.
    ReturnFromBattle(true);
    EXPECT_TRUE(RunUntil([this] { return IsOpen(kFinding); }, 60.f)) << "the new run plays on";
}

// The signal is static and outlives the screen, so a handler left behind would be called on a
// destroyed object. The count must drop from 1 to 0 during the destruction, without waiting for a
// frame.
TEST_F(TournamentTest, TheArrivalSignalForgetsABracketThatIsGone) {
    TournamentMenu* menu = Open();
    ASSERT_EQ(GlobalInfo::actionUpdateOpponentTournament.Count(), 1u);
    engine::DestroyImmediate(menu->gameObject());
    EXPECT_EQ(GlobalInfo::actionUpdateOpponentTournament.Count(), 0u);
    GlobalInfo::actionUpdateOpponentTournament.Invoke();  // reaches nothing
}
