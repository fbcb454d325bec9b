// One story battle from the hand-over to the hub, and the first battle's tutorial.
#include "combat/NameHolderControl.h"
#include "combat/NpcControl.h"
#include "combat/StepTutorial.h"
#include "engine/input/TouchControls.h"
#include "tests/e2e/BattleFixture.h"

namespace battle {
namespace {

class StoryBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StandIns({"Popup/LosePopup", "Popup/WinPopup", "Popup/WinBossPopup", "Popup/RankingPopup"});
    }
    engine::VirtualButton* Button(int index) const {
        return manager->inputButtonRigs.at(static_cast<size_t>(index)).get();
    }
    TutorialBattleMenu* Tutorial() const {
        return dynamic_cast<TutorialBattleMenu*>(CanvasManager::IsSpecificUIShown(TutorialBattleMenu::kIdentifier));
    }
    // A finger down on the control for `frames` frames, then up.
    void Hold(engine::VirtualButton* b, int frames) {
        ASSERT_TRUE(b->Press());
        Steps(frames);
        b->Release();
        Steps(2);
    }
};

TEST_F(StoryBattleTest, OneStoryBattleFromTheHandOverThroughTheRankingAndWinPopupsBackToTheHub) {
    BootForBattle(1);
    HandOver(1, 2, 0, 0, false);
    Load(true, true);
    ASSERT_TRUE(manager->IsLoaded());
    BattleMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    StepSeconds(3.1f);
    EXPECT_TRUE(menu->isLive);
    EXPECT_TRUE(manager->inBattle);
    pushed.clear();
    Enemy()->SetHP(0);
    StepSeconds(1.f / 60.f + 1.05f);
    ASSERT_EQ(pushed.size(), 1u) << testing::PrintToString(pushed);
    EXPECT_EQ(pushed[0], "Popup/RankingPopup");
    StepSeconds(0.5f);
    EXPECT_EQ(pushed.size(), 1u);
    // The ranking popup is waited for; closing it brings the win popup.
    CanvasManager::Pop("Popup/RankingPopup");
    ASSERT_TRUE(RunUntil([] { return CanvasManager::IsSpecificUIShown("Popup/WinPopup") != nullptr; }, 2.f));

    engine::Ref<BaseCharacter> player = Player(), enemy = Enemy();
    GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
    ASSERT_TRUE(RunUntil([&] { return !BattleManager::IsInited() && Hub() != nullptr; }, 3.f));
    StepSeconds(0.2f);
    EXPECT_FALSE(manager->isInBattle);
    EXPECT_FALSE(BattleManager::IsInited());
    EXPECT_FALSE(player);
    EXPECT_FALSE(enemy);
    EXPECT_FALSE(manager->GameInputController->activeSelf());
    EXPECT_TRUE(manager->characterOverrideAnimation.empty());
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(BattleMenu::kIdentifier));
}

TEST_F(StoryBattleTest, TheTutorialTeachesAttackThenUltimateAndHandsBackAFreshFight) {
    BootForBattle(0, false);
    GlobalInfo::IsInTutorialBattle = true;
    HandOver(1, 6);
    Load();
    BattleMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Tutorial() != nullptr; }, 6.f));
    TutorialBattleMenu* tutorial = Tutorial();
    EXPECT_EQ(data->CurrentGameMode(), GameMode::TRAINING);
    // Only the attack button works; the stick is locked.
    EXPECT_FALSE(Button(0)->locked());
    EXPECT_TRUE(Button(1)->locked());
    EXPECT_TRUE(manager->inputStick->locked());
    EXPECT_FALSE(manager->inputStick->Move({1.f, 0.f}));
    // A held finger counts once.
    tutorial->maxInput = 2;
    Hold(Button(0), 20);
    EXPECT_EQ(tutorial->_countInput, 1);
    EXPECT_FALSE(data->IsDoneTutorialBattle(TutorialBattleStep::ATK));
    StepTutorial* attackPanel = tutorial->StepTutorialBattle.at(0).get();
    ASSERT_NE(attackPanel, nullptr);
    ASSERT_NE(attackPanel->canvasGroupAdd.get(), nullptr);
    attackPanel->canvasGroupAdd->set_alpha(1.f);
    Hold(Button(0), 2);
    EXPECT_TRUE(data->IsDoneTutorialBattle(TutorialBattleStep::ATK));
    EXPECT_EQ(BattleMenu::MatchTime, 0.f);
    // The attack panel's extra part fades out once the step is done.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(attackPanel->canvasGroupAdd->alpha(), 0.f);

    // Energy for the ultimate: the ultimate step spotlights its button alone.
    Player()->SetMP(static_cast<float>(Player()->powerInfo->UltimateMoveCost));
    ASSERT_TRUE(RunUntil([&] { return tutorial->step == TutorialBattleMenu::ULTIMATE && !Button(1)->locked(); }, 3.f))
        << Player()->MP() << " " << tutorial->step << " " << Button(1)->locked() << " " << tutorial->isCanTouchHold;
    EXPECT_TRUE(Button(0)->locked());
    // The panel fades in first.
    StepSeconds(0.5f);
    ASSERT_EQ(Player()->stateID(), StateID::IdleStateID);
    Hold(Button(1), 2);
    EXPECT_TRUE(data->IsDoneTutorialBattle(TutorialBattleStep::ULTIMATE));
    Player()->SetHP(Player()->maxHP() / 2);
    // A hidden name board is not moved by the frames; the reset puts it back over its fighter.
    NameHolderControl* board = Player()->nameHolderControl.get();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->NameHolder.get(), nullptr);
    board->NameHolder->SetActive(false);
    board->NameHolder->transform()->set_position({999.f, 999.f, 0.f});
    ASSERT_TRUE(RunUntil([&] { return Tutorial() == nullptr; }, 10.f));
    EXPECT_NEAR(board->NameHolder->transform()->position().x,
                board->parent->position().x + board->offsetPosition.x, 1e-3f);
    // Reset: full HP, a sixth of the energy, paused and facing each other; the mode is back.
    EXPECT_EQ(Player()->HP(), Player()->maxHP());
    EXPECT_EQ(Enemy()->HP(), Enemy()->maxHP());
    EXPECT_NEAR(Player()->MP(), Player()->maxMP() / 6.f, 1e-3f);
    EXPECT_TRUE(Player()->isPause());
    EXPECT_TRUE(Player()->isFacingRight);
    EXPECT_FALSE(Enemy()->isFacingRight);
    EXPECT_EQ(data->CurrentGameMode(), GameMode::VERSUS);
    EXPECT_FALSE(Button(0)->locked());
    EXPECT_FALSE(Button(1)->locked());
    EXPECT_FALSE(manager->inputStick->locked());
    StepSeconds(1.05f);
    EXPECT_FALSE(GlobalInfo::IsInTutorialBattle);
    EXPECT_FALSE(Player()->isPause());
    EXPECT_TRUE(manager->inBattle);
}

TEST_F(StoryBattleTest, WithBothStepsSavedTheTutorialLocksResetsAndClosesAtOnce) {
    BootForBattle(0, true);
    GlobalInfo::IsInTutorialBattle = true;
    HandOver(1, 6);
    Load();
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Tutorial() != nullptr; }, 6.f));
    Player()->SetHP(10);
    ASSERT_TRUE(RunUntil([&] { return Tutorial() == nullptr; }, 0.5f));
    EXPECT_EQ(Player()->HP(), Player()->maxHP());
    EXPECT_EQ(data->CurrentGameMode(), GameMode::VERSUS);
}

TEST_F(StoryBattleTest, ATutorialClosedBeforeItsEndRestoresTheGameMode) {
    BootForBattle(0, false);
    GlobalInfo::IsInTutorialBattle = true;
    HandOver(1, 6);
    Load();
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Tutorial() != nullptr; }, 6.f));
    EXPECT_EQ(data->CurrentGameMode(), GameMode::TRAINING);
    // A long absence loses the battle; the overlay closes with every menu.
    dynamic_cast<BattleMenu*>(CanvasManager::IsSpecificUIShown(BattleMenu::kIdentifier))->ActionWhenBackGame(12.f, 30.f);
    CanvasManager::PopAllLayer(boot::eUILayer::Menu);
    Step();
    EXPECT_EQ(data->CurrentGameMode(), GameMode::VERSUS);
}

}  // namespace
}  // namespace battle
