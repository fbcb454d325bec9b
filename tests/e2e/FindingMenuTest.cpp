// The opponent search: the versus scroll and its timing, the boss layout, the tournament countdown.
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "menus/FindingEnemyItem.h"
#include "menus/FindingMenu.h"
#include "tests/e2e/MatchScreensFixture.h"

#include <set>

namespace match {
namespace {

// Opens the opponent search over a prepared battle and steps engine time, comparing what the
// screen shows with the moments at which it should change. The battle or hand-over has to be set
// up before Open, since the menu takes its layout from it: scroll, boss or tournament. Each timing
// is checked from both sides, first that the battle menu is still closed shortly before its time,
// then that it opens within a short window.
class FindingMenuTest : public MatchScreensTest {
protected:
    // Without parameters this is the ordinary search; the tournament test passes the rival's flag
    // and name.
    FindingMenu* Open(const KivFramework::UI::InitParams& params = {}) {
        return CanvasManager::PushAs<FindingMenu>(FindingMenu::kIdentifier, params);
    }
    // Goes by the number of pushes, not by what is on top of the screen stack.
    bool BattleMenuOpen() const { return Pushes(BattleMenu::kIdentifier) > 0; }
};

TEST_F(FindingMenuTest, TheSearchLastsTwoThreeOrFourSecondsAndStopsOnTheOpponentsCell) {
    BattleBehind(3);
    FindingMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    // A set shows both that 2, 3 and 4 all turn up in 200 draws and that no other whole number
    // does.
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        menu->SetTimeFindindEnemy();
        drawn.insert(static_cast<int>(menu->timeFindingEnemy));
    }
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));
    // The cell is 20 plus 10 for each second: 2 s gives 40, 3 s gives 50 and 4 s gives 60.
    EXPECT_EQ(FindingMenu::CellOfOpponent(2), 40);
    EXPECT_EQ(FindingMenu::CellOfOpponent(3), 50);
    EXPECT_EQ(FindingMenu::CellOfOpponent(4), 60);
    // The first menu had its time redrawn 200 times, so the timing is checked on a new one.
    CanvasManager::PopSelf(menu);

    pushed.clear();
    // Starting from another mode makes the VERSUS check at the end show that the search changed
    // it.
    data->SetCurrentGameMode(GameMode::EVENT);
    menu = Open();
    ASSERT_NE(menu, nullptr);
    const float t = menu->timeFindingEnemy;
    const int n = menu->numberAvatarShow;
    EXPECT_EQ(n, FindingMenu::CellOfOpponent(static_cast<int>(t)));
    EXPECT_TRUE(menu->groupFindObject->activeSelf());
    EXPECT_TRUE(menu->NoNameObject->activeSelf());
    engine::RecyclingList* list = menu->recyclingList.get();
    // The decoy scroll ends on cell n - 21 after t - 1.07 s, then the slow scroll on cell n - 1.
    const float opened = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return menu->animatorFindingEnemy->currentStateName() == "Find_Match_Finish"; }, 5.f));
    // The scroll starts 0.5 s after opening. With t = 3 the slow part begins at about 2.43 s and
    // the name appears at 3.5 s.
    EXPECT_NEAR(engine::Time::time() - opened, 0.5f + t - menu->timeBeforeFindEnemy, 0.1f);
    // With t = 3 there are 50 cells, so the fast scroll ends on cell 29 and the slow one on cell
    // 49.
    EXPECT_NE(list->GetCellViewAtDataIndex(n - 21), nullptr);
    ASSERT_TRUE(RunUntil([&] { return menu->nameEnnemyObject->activeSelf(); }, 2.f));
    EXPECT_NEAR(engine::Time::time() - opened, 0.5f + t, 0.1f);
    EXPECT_TRUE(menu->nameEnnemyObject->activeSelf());
    EXPECT_FALSE(menu->NoNameObject->activeSelf());
    EXPECT_FALSE(menu->nameEnemy->text.empty());
    // Views are built by index: the opponent from cell n - 1 on, decoys before it.
    engine::GameObject* found = list->GetCellViewAtDataIndex(n - 1);
    ASSERT_NE(found, nullptr);
    const engine::Sprite* avatar = found->GetComponent<FindingEnemyItem>()->imageEnemy->sprite.get();
    for (engine::GameObject* view : list->ActiveCellViews()) {
        // Views are recycled, so the list has to be asked which cell each one shows now.
        const int index = list->DataIndexOf(view);
        const engine::Sprite* shown = view->GetComponent<FindingEnemyItem>()->imageEnemy->sprite.get();
        if (index >= n - 1) {
            EXPECT_EQ(shown, avatar) << index;
        }
    }
    // The list covers dozens of cells, yet six views at most may be created for them.
    EXPECT_LE(list->CreatedCellViewCount(), 6);
    // The battle menu opens t + 2.5 s after the screen opened, in the versus mode.
    StepSeconds(1.8f);
    EXPECT_FALSE(BattleMenuOpen());
    ASSERT_TRUE(RunUntil([&] { return BattleMenuOpen(); }, 0.6f));
    EXPECT_NEAR(menu->battleMenuAt, t + 2.5f, 0.1f);
    EXPECT_EQ(data->CurrentGameMode(), GameMode::VERSUS);
    EXPECT_EQ(Shown<FindingMenu>(FindingMenu::kIdentifier), nullptr);
}

// Enemy 2 is handed over as the boss, hence the name looked up below. The steps reach 1.85 s and
// then at most 2.25 s, around the expected 2 s.
TEST_F(FindingMenuTest, ABossLevelShowsNoScrollAndOpensTheBattleAfterTwoSeconds) {
    BattleBehind(4, 1, 2, true);
    FindingMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->groupFindObject->activeSelf());
    EXPECT_TRUE(menu->imageEnemyBossObject->activeSelf());
    EXPECT_TRUE(menu->nameBoss->gameObject()->activeSelf());
    EXPECT_EQ(menu->nameBoss->text, GlobalInfo::GetNameFighter(2));
    StepSeconds(1.85f);
    EXPECT_FALSE(BattleMenuOpen());
    ASSERT_TRUE(RunUntil([&] { return BattleMenuOpen(); }, 0.4f));
    EXPECT_NEAR(menu->battleMenuAt, 2.f, 0.1f);
}

TEST_F(FindingMenuTest, TheTournamentCountdownRunsTenSecondsThenLoadsTheBattleWithoutChangingTheMode) {
    BootForBattle(3);
    HandOver(1, 2);
    battle::BattleTest::StandIns({GlobalInfo::UIBoosterFindingPopup});
    data->SetCurrentGameMode(GameMode::TOURNAMENT);
    GameManager::isPlayTournament = true;
    FindingMenu* menu = Open({SpriteHandle("Flag_vn"), std::string("Rival")});
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->tournamentObject->activeSelf());
    EXPECT_EQ(menu->nameEnemyTournament->text, "Rival");
    EXPECT_EQ(menu->textCountTime->text, "Choose your booster 10s");
    StepSeconds(1.4f);
    // The countdown does not drop at once: it still reads 10 after 1.4 s and reads 9 at 3.1 s.
    EXPECT_EQ(menu->textCountTime->text, "Choose your booster 10s");
    // Opened here so that the check after the countdown can show that its end closes the popup.
    CanvasManager::Push(GlobalInfo::UIBoosterFindingPopup);
    StepSeconds(1.7f);
    EXPECT_EQ(menu->textCountTime->text, "Choose your booster 9s");
    // Counted from here, so that only the ticks of the final stretch are compared.
    const size_t ticks = Played(MenuSoundIndex::COUNT_TIME_TOURNAMENT);
    StepSeconds(8.5f);
    EXPECT_FALSE(menu->textCountTime->gameObject()->activeSelf());
    EXPECT_EQ(Played(MenuSoundIndex::COUNT_TIME_TOURNAMENT) - ticks, 3u);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIBoosterFindingPopup), nullptr);
    // The battle is loaded after the countdown, so the menu gets up to 5 s to open.
    ASSERT_TRUE(RunUntil([&] { return BattleMenuOpen(); }, 5.f));
    EXPECT_TRUE(manager->IsLoaded());
    EXPECT_EQ(data->CurrentGameMode(), GameMode::TOURNAMENT);
}

}  // namespace
}  // namespace match
