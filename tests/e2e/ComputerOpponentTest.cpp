// The computer opponent: the percentage roll, the think delay, the tasks its profile allows, the
// combo's continuation, the fallback without energy, the Chinese profile and the stun booster.
#include "combat/AIControl.h"
#include "combat/NPCBlockState.h"
#include "combat/NpcControl.h"
#include "engine/core/Random.h"
#include "tests/e2e/BattleFixture.h"

namespace battle {
namespace {

using Task = AIControl::TaskIndex;

// Puts a computer-driven fighter into a live battle, overwrites its profile, task and timers by
// hand, then either calls one decision method directly or steps the game and checks the resulting
// task and state. Fight comes first in the tests that use it: it boots, hands the fighters over,
// loads, and fills npc, which stays null if the enemy is not an NpcControl. Profiles are assigned
// after it, because loading sets aiParam itself. Rates are mostly 0 or 100, so the outcome of a
// roll is fixed and no seed is needed.
class ComputerOpponentTest : public BattleTest {
protected:
    // A live fight between fighter 1 and `enemy`, the enemy `distance` from the player.
    AIControl* Fight(int enemy, float distance) {
        BootForBattle();
        // The last argument is true for enemies from 26 up, so enemy 26 is handed over as a boss
        // and enemy 2 as an ordinary fighter.
        HandOver(1, enemy, 0, 0, enemy >= 26);
        Load();
        for (BaseCharacter* f : {Player(), Enemy()}) f->SetIsPause(false);
        Place(distance);
        // A failed cast leaves npc null and makes the result null, so a test has to check the
        // result before it touches npc.
        npc = dynamic_cast<NpcControl*>(Enemy());
        return npc ? npc->GetAIControl() : nullptr;
    }
    // Sets the fighters evenly around the origin on the x axis: a distance of 8 gives x = -4 for
    // the player and x = 4 for the enemy.
    void Place(float distance) {
        Player()->transform()->set_position({-distance * 0.5f, 0.f, 0.f});
        Enemy()->transform()->set_position({distance * 0.5f, 0.f, 0.f});
    }
    // Rates are percentages. Fields not named here keep the record's defaults, so a test that
    // depends on the defend, counter or stop rates sets them afterwards. The think delay of 1 lets
    // the timing test read its 30 to 100 percent directly as 0.3 to 1 second.
    static ConfigAIRecord Profile(int melee, int combo, int skill, int ulti, float range = 2.f) {
        ConfigAIRecord p;
        p.melee_rate = melee;
        p.atk_combo_rate = combo;
        p.normal_skill_rate = skill;
        p.ultimate_skill_rate = ulti;
        p.melee_range = range;
        p.think_delay = 1.f;
        return p;
    }
    NpcControl* npc = nullptr;
};

// A draw of 4237 leaves 37, which misses at rate 37 and passes at rate 50. Remainders run from 0
// to 99, so rate 0 never passes and rate 100 always does.
TEST_F(ComputerOpponentTest, ARollIsTheDrawModuloAHundredBelowTheRate) {
    for (int rate : {0, 1, 37, 50, 99, 100}) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            engine::Random::InitState(seed);
            const bool expected = engine::Random::Range(0, 10000) % 100 < rate;
            // Seeding again replays the same draw; without it WillActive would take the next
            // number and the two results could differ.
            engine::Random::InitState(seed);
            EXPECT_EQ(AIControl::WillActive(rate), expected) << rate << " " << seed;
        }
    }
}

// The melee range is 2, so distance 1 is inside it and distance 8 outside. The first two rows show
// that a passed melee roll with a failed combo roll ends the choice, even with both skill rates at
// 100.
TEST_F(ComputerOpponentTest, TheProfileDecidesWhichTasksAreChosenAndFromWhere) {
    struct Case {
        const char* name;
        int enemy;
        ConfigAIRecord profile;
        float distance;
        Task only;  // every choice is this task
    } cases[] = {
        {"melee without combos chooses nothing", 2, Profile(100, 0, 100, 100), 1.f, Task::None},
        {"melee without combos chooses nothing from afar", 2, Profile(100, 0, 100, 100), 8.f, Task::None},
        {"melee with combos attacks", 2, Profile(100, 100, 0, 0), 8.f, Task::WantToAtk},
        {"skills only from beyond the range", 2, Profile(0, 0, 100, 0), 1.f, Task::None},
        {"a skill from afar", 2, Profile(0, 0, 100, 0), 8.f, Task::WantToNormalMove},
        {"the ultimate roll comes last", 2, Profile(0, 0, 100, 100), 8.f, Task::WantToUltimateMove},
        {"a boss uses skills from anywhere", 26, Profile(0, 0, 100, 0), 1.f, Task::WantToNormalMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIControl* ai = Fight(c.enemy, c.distance);
        ASSERT_NE(ai, nullptr);
        ai->aiParam = c.profile;
        for (int i = 0; i < 50; ++i) {
            // Cleared on each pass, or a choice left from the pass before could satisfy the check.
            ai->currentTask = Task::None;
            ai->GetNewTask();
            ASSERT_EQ(ai->currentTask, c.only) << i;
        }
        // The next case boots a battle of its own, so this one is unloaded first and the coroutine
        // gets 0.2 s to run.
        StartCoroutineOn(manager->UnloadBattle());
        StepSeconds(0.2f);
    }
}

TEST_F(ComputerOpponentTest, TheFighterActsBetweenThirtyAndAHundredPercentOfTheThinkDelayAfterChoosing) {
    AIControl* ai = Fight(2, 8.f);
    ASSERT_NE(ai, nullptr);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        Place(8.f);
        // The round before ended in the move state, and the next choice has to start from idle.
        npc->ChangeState(npc->idleState.get());
        ai->currentTask = Task::None;
        // A delay already below zero lets the very next step choose a task.
        ai->mDelayThink = -1.f;
        ai->aiParam = Profile(100, 100, 0, 0);
        Step();
        ASSERT_EQ(ai->currentTask, Task::WantToAtk);
        EXPECT_GE(ai->mDelayThink, 0.3f);
        EXPECT_LE(ai->mDelayThink, 1.f);
        const float chosen = engine::Time::time();
        // At distance 8 the attack begins with a walk, so entering the move state marks the end of
        // the wait.
        ASSERT_TRUE(RunUntil([&] { return npc->stateID() == StateID::MoveStateID; }, 2.f));
        const float waited = engine::Time::time() - chosen;
        // The slack of a sixtieth of a second on both bounds allows for a state change being seen
        // only after a step.
        EXPECT_GE(waited, 0.3f - 1.f / 60.f);
        EXPECT_LE(waited, 1.f + 1.f / 60.f);
    }
}

// The second argument of AtkComboThinking tells whether the step landed. A miss consults
// stop_atk_rate: 100 drops the task and goes idle, 0 moves on to the next step.
TEST_F(ComputerOpponentTest, AMissedStepStopsOrContinuesByTheStopRateAndTheLastStepEndsTheTask) {
    AIControl* ai = Fight(2, 1.f);
    ASSERT_NE(ai, nullptr);
    ASSERT_FALSE(npc->atkComboState.empty());
    // The checks below read step 1 of the first combo, so it needs at least two steps.
    ASSERT_GE(npc->atkComboState[0].size(), 2u);
    for (int stop : {100, 0}) {
        SCOPED_TRACE(stop);
        ai->aiParam = Profile(0, 0, 0, 0);
        ai->aiParam.stop_atk_rate = stop;
        ai->indexComboAtk = 0;
        ai->currentTask = Task::WantToAtk;
        npc->ChangeState(npc->atkComboState[0][0].get());
        // True comes back for both stop rates; what was decided is checked only after the
        // following step.
        EXPECT_TRUE(ai->AtkComboThinking(0, false, false));
        Step();
        if (stop == 100) {
            EXPECT_EQ(ai->currentTask, Task::None);
            EXPECT_EQ(npc->currentState, npc->idleState.get());
        } else {
            EXPECT_EQ(ai->currentTask, Task::WantToAtk);
            EXPECT_EQ(npc->currentState, npc->atkComboState[0][1].get());
        }
    }
    // In a combo of three steps this is index 2. Even a landed hit has nothing to chain to there,
    // so the call returns false and clears the task.
    const int last = static_cast<int>(npc->atkComboState[0].size()) - 1;
    ai->currentTask = Task::WantToAtk;
    EXPECT_FALSE(ai->AtkComboThinking(last, true, false));
    EXPECT_EQ(ai->currentTask, Task::None);
    // A landed step chains at once.
    ai->currentTask = Task::WantToAtk;
    // Back to step 0, so that reaching step 1 without a game step in between must be the work of
    // the call itself.
    npc->ChangeState(npc->atkComboState[0][0].get());
    EXPECT_TRUE(ai->AtkComboThinking(0, true, false));
    EXPECT_EQ(npc->currentState, npc->atkComboState[0][1].get());
}

// The enemy stands 1 away, inside the defend range of 3. A combo alert guards even with a defend
// rate of 0 unless the counter roll passes, while a normal move needs its own defend roll.
TEST_F(ComputerOpponentTest, AnAlertGuardsForItsTimeAndABlockedHitMayTurnIntoAnAttack) {
    AIControl* ai = Fight(2, 1.f);
    ASSERT_NE(ai, nullptr);
    auto* block = dynamic_cast<NPCBlockState*>(npc->blockState.get());
    ASSERT_NE(block, nullptr);
    const struct {
        const char* what;
        bool combo, normal, ultimate;
        int defend, counter, defendUltimate;
        bool guards;
    } cases[] = {
        {"a combo close by, no counter", true, false, false, 0, 0, 0, true},
        {"a combo close by, a counter", true, false, false, 0, 100, 0, false},
        {"a normal move", false, true, false, 100, 0, 0, true},
        {"a normal move, no defence", false, true, false, 0, 0, 0, false},
        {"an ultimate", false, false, true, 0, 0, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        npc->ChangeState(npc->idleState.get());
        ai->ForceStopTask();
        ai->aiParam = Profile(0, 0, 0, 0);
        ai->aiParam.defend_move_range = 3.f;
        ai->aiParam.defend_rate = c.defend;
        ai->aiParam.counter_atk_rate = c.counter;
        ai->aiParam.defend_ultimate_rate = c.defendUltimate;
        ai->alertAtkCombo = c.combo;
        ai->alertNormalMove = c.normal;
        ai->alertUltimateMove = c.ultimate;
        ai->IdleStateThinking();
        // One call uses up the alerts, whether or not it led to a guard.
        EXPECT_FALSE(ai->alertAtkCombo || ai->alertNormalMove || ai->alertUltimateMove);
        EXPECT_EQ(npc->currentState == block, c.guards);
        if (!c.guards) continue;
        // The guard lasts its time, then the task ends.
        EXPECT_FLOAT_EQ(block->blockTime, AIControl::kAlertBlockTime);
        EXPECT_TRUE(RunUntil([&] { return npc->currentState != block; }, 2.f));
        EXPECT_EQ(npc->currentState, npc->idleState.get());
        EXPECT_EQ(ai->currentTask, Task::None);
    }
    // A blocked hit runs the block reaction, then may leave the guard for an attack.
    npc->ChangeState(block);
    // Far longer than the call below takes, so leaving the guard cannot be its time running out.
    block->SetBlockTime(5.f);
    ai->aiParam.melee_range = 3.f;
    ai->aiParam.block_counter_rate = 100;
    ai->aiParam.atk_combo_rate = 100;
    block->ReloadState(nullptr);
    EXPECT_EQ(ai->currentTask, Task::WantToAtk);
    // Only the task is chosen at this point; the fighter is back in idle and has not begun the
    // attack.
    EXPECT_EQ(npc->currentState, npc->idleState.get());
}

TEST_F(ComputerOpponentTest, WithoutTheEnergyForItsSkillAnOrdinaryFighterFallsBackToAttacking) {
    AIControl* ai = Fight(2, 8.f);
    ASSERT_NE(ai, nullptr);
    for (Task t : {Task::WantToNormalMove, Task::WantToUltimateMove}) {
        npc->ChangeState(npc->idleState.get());
        npc->SetMP(0.f);
        // With every roll at 0, the attack task can only come from the fallback.
        ai->aiParam = Profile(0, 0, 0, 0);
        ai->currentTask = t;
        ai->mDelayThink = 0.f;
        ai->IdleStateThinking();
        EXPECT_EQ(ai->currentTask, Task::WantToAtk);
        EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
    }
}

// The hand-over asks for profile 5, which the other languages keep and Chinese replaces with 0.
TEST_F(ComputerOpponentTest, InChineseTheProfileIsAlwaysTheFirst) {
    BootForBattle();
    for (bool china : {false, true}) {
        GameManager::isChineseLanguage = china;
        HandOver(1, 2, 0, 5);
        Load();
        auto* enemy = dynamic_cast<NpcControl*>(Enemy());
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->GetAIControl()->aiParam.id, china ? 0 : 5);
        StartCoroutineOn(manager->UnloadBattle());
        StepSeconds(0.2f);
    }
    // The flag is static and outlives this test, so it is put back for those that follow.
    GameManager::isChineseLanguage = false;
}

// The two steps stop at 14.9 s and 15.1 s, on either side of the first stun. The next one starts
// 18 s after the first, because the stun has to end before the enemy can be stunned again.
TEST_F(ComputerOpponentTest, TheStunBoosterStunsTheEnemyAfterEveryFifteenSecondsOfBattle) {
    AIControl* ai = Fight(2, 8.f);
    ASSERT_NE(ai, nullptr);
    ai->aiParam = Profile(0, 0, 0, 0);
    npc->SetPlayerUseBoosterStun(true);
    manager->inBattle = true;
    // The player is held still so that the fight does not disturb the enemy while the time runs.
    Player()->SetIsPause(true);
    StepSeconds(14.9f);
    EXPECT_FALSE(npc->isStun);
    StepSeconds(0.2f);
    EXPECT_TRUE(npc->isStun);
    EXPECT_EQ(npc->stateID(), StateID::StunStateID);
    const float first = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return !npc->isStun; }, 4.f));
    ASSERT_TRUE(RunUntil([&] { return npc->isStun; }, 20.f));
    EXPECT_NEAR(engine::Time::time() - first, 18.f, 0.1f);
}

}  // namespace
}  // namespace battle
