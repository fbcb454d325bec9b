// The movement and defence states under scripted touch controls.
#include "combat/CharacterIdleState.h"
#include "combat/CharacterStunState.h"
#include "combat/PlayerInputManager.h"
#include "engine/input/TouchControls.h"
#include "tests/combat/FighterFixture.h"

namespace {

using engine::TouchControls;

// Stands in for the attack states: records its entries.
class ProbeState : public BasicState {
public:
    // The canEnter answer is fixed at construction, so a test settles beforehand whether a
    // transition into this state is accepted.
    ProbeState(StateID id, BaseCharacter* parent, bool canEnter) : BasicState(id, parent), canEnter_(canEnter) {}
    bool CanEnterState() override { return canEnter_; }
    void EnterState() override { ++entered; }
    int entered = 0;

private:
    bool canEnter_;
};

// Swaps the real attack states for probes, so these tests depend only on which state is chosen and
// not on how an attack runs.
class FighterStateTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        // The lambda reads kiAllowed when it runs, not when it is installed, so a test that wants
        // a refused ki must clear the flag before it calls Pair().
        BaseCharacter::attackStateFactory = [this](BaseCharacter& f) {
            // One chain with one step is enough, since the tests only look at the state's id.
            f.atkComboState.resize(1);
            f.atkComboState[0].push_back(std::make_unique<ProbeState>(StateID::AtkComboStateID, &f, true));
            f.normalSkillState = std::make_unique<ProbeState>(StateID::NormalSkillStateID, &f, kiAllowed);
            f.ultimateSkillState = std::make_unique<ProbeState>(StateID::UltimateSkillStateID, &f, true);
        };
    }
    // The factory is static and its lambda holds this fixture's address, so it must be cleared
    // before the fixture dies. Otherwise a fighter built by a later test would call through a
    // dangling pointer.
    void TearDown() override {
        BaseCharacter::attackStateFactory = nullptr;
        FighterTest::TearDown();
    }
    // Button and axis values are static and outlive a single pass of a loop, so they are put back
    // to neutral by hand.
    void Release() {
        for (const char* b : {"ATK", "KI", "ULTIMATE", "BLOCK"}) TouchControls::ReleaseButton(b);
        TouchControls::SetAxis("Horizontal", 0.f);
        TouchControls::SetAxis("Vertical", 0.f);
    }
    bool kiAllowed = true;
};

// Each row writes the input snapshot directly and then calls CheckNextState without running a
// frame, so the touch controls cannot overwrite it. In the row "attack beats ki", attack, ki,
// ultimate and the stick are all set and block is not, and AtkComboStateID must win. A row that
// expects IdleStateID means that no transition took place.
TEST_F(FighterStateTest, IdleLeavesByPriorityBlockAttackKiUltimateThenTheStick) {
    const struct {
        const char* what;
        bool block, attack, ki, ulti;
        float x, y;
        bool airborne;
        StateID expected;
    } cases[] = {
        {"block beats attack on the ground", true, true, true, true, 1.f, 0.f, false, StateID::BlockStateID},
        {"attack beats ki", false, true, true, true, 1.f, 0.f, false, StateID::AtkComboStateID},
        {"ki beats ultimate", false, false, true, true, 1.f, 0.f, false, StateID::NormalSkillStateID},
        {"ultimate beats the stick", false, false, false, true, 1.f, 0.f, false, StateID::UltimateSkillStateID},
        {"stick sideways", false, false, false, false, -1.f, 0.f, false, StateID::MoveStateID},
        {"stick up", false, false, false, false, 0.f, 0.3f, false, StateID::MoveStateID},
        {"nothing", false, false, false, false, 0.f, 0.f, false, StateID::IdleStateID},
        {"in the air attack beats block", true, true, false, false, 0.f, 0.f, true, StateID::AtkComboStateID},
        {"no block in the air", true, false, false, false, 0.f, 0.f, true, StateID::IdleStateID},
    };
    Pair();
    player->animInfo->ultiMoveData = player->gameObject();  // any template: the ultimate may start
    auto* in = dynamic_cast<PlayerInputManager*>(player->inputCtr.get());
    // The rows write through this pointer, so a rig with another kind of input must stop the test
    // here.
    ASSERT_NE(in, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting again from idle keeps the state reached by the previous row from deciding this
        // one.
        player->ChangeState(player->idleState.get());
        // Block is refused in the air, so ground contact is set by hand per row. The landing flag
        // is cleared as well, so that no row looks like a touchdown.
        player->physicHandler->IsGrounded = !c.airborne;
        player->physicHandler->BecameGroundedThisFrame = false;
        in->blockHold = c.block;
        in->attack = c.attack;
        in->ki = c.ki;
        in->ultimate = c.ulti;
        in->moveX = c.x;
        in->moveY = c.y;
        player->currentState->CheckNextState();
        EXPECT_EQ(player->stateID(), c.expected);
    }
    // The template points at the player's own object, so it is dropped before the fixture tears
    // that object down.
    player->animInfo->ultiMoveData = nullptr;
}

TEST_F(FighterStateTest, KiAndUltimateStayWhenTheyCannotStartAndTheUltimateNeedsItsTemplate) {
    kiAllowed = false;
    Pair();
    auto* in = player->inputCtr.get();
    player->ChangeState(player->idleState.get());
    in->ki = true;
    player->currentState->CheckNextState();
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
    // Ki is cleared first, so the next check depends on the ultimate alone.
    in->ki = false;
    in->ultimate = true;
    player->animInfo->ultiMoveData = nullptr;
    player->currentState->CheckNextState();
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
    // The ultimate probe itself answers true to CanEnterState, so staying in idle here comes from
    // the empty template. Asking for the state directly does not get round that condition.
    player->ChangeState(player->ultimateSkillState.get());
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
}

// The limit is strict: 0.6 only puts the fighter in the move state, while 0.61 also lifts it off
// the ground.
TEST_F(FighterStateTest, TheStickJumpsOnlyAboveSixTenths) {
    const struct {
        float y;
        bool jumps;
    } cases[] = {{0.6f, false}, {0.61f, true}, {1.f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        // Every row builds its own pair and destroys it at the end, so height and speed from one
        // jump cannot reach the next.
        Pair();
        TouchControls::SetAxis("Vertical", c.y);
        Frames(1);
        EXPECT_EQ(player->stateID(), StateID::MoveStateID);
        Frames(2);
        EXPECT_EQ(!player->physicHandler->IsGrounded, c.jumps);
        EXPECT_EQ(player->transform()->position().y > 0.1f, c.jumps);
        Release();
        // At 0.02 s a frame this is 4 s, enough for the full jump to come down and settle at
        // height 0.
        Frames(200);
        EXPECT_TRUE(player->physicHandler->IsGrounded);
        EXPECT_NEAR(player->transform()->position().y, 0.f, 1e-4f);
        engine::DestroyImmediate(player->gameObject());
        engine::DestroyImmediate(npc->gameObject());
    }
}

TEST_F(FighterStateTest, ALandingFreezesTheStickForTheLandingClip) {
    Pair();
    TouchControls::SetAxis("Vertical", 1.f);
    Frames(2);
    TouchControls::SetAxis("Vertical", 0.f);
    // The stick is already held left during the fall, so the freeze is tested against input that
    // is present at the moment of landing.
    TouchControls::SetAxis("Horizontal", -1.f);
    ASSERT_TRUE(RunUntil([&] { return player->physicHandler->BecameGroundedThisFrame; }, 5.f));
    const float landedAt = player->transform()->position().x;
    const float landing = player->Animator->GetAnimDuration(player->animInfo->jumpGrounding);
    ASSERT_GT(landing, 0.f);
    // Stops one frame short of the clip's end, since the cast drops the fraction. A clip of 0.51 s
    // gives 25.5, then 25, then 24 frames, or 0.48 s.
    const int frozen = static_cast<int>(landing / kDt) - 1;
    Frames(frozen);
    EXPECT_NEAR(player->transform()->position().x, landedAt, 1e-4f) << player->transform()->position().x;
    EXPECT_EQ(player->stateID(), StateID::MoveStateID);
    // These frames carry the fighter past the end of the clip. The stick was never let go, so
    // movement must resume without a new press.
    Frames(5);
    EXPECT_LT(player->transform()->position().x, landedAt - 0.01f);
}

TEST_F(FighterStateTest, BlockHoldsOnlyOnTheGroundAndEndsOnReleaseInTheSameFrame) {
    Pair();
    TouchControls::PressButton("BLOCK");
    Frames(1);
    EXPECT_EQ(player->stateID(), StateID::BlockStateID);
    EXPECT_EQ(player->Animator->currentAnimName(), player->animInfo->blockAnim);
    Frames(10);
    EXPECT_EQ(player->stateID(), StateID::BlockStateID);
    TouchControls::ReleaseButton("BLOCK");
    Frames(1);
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);

    // A blocked hit: the block-hit clip, and a push away from the opponent.
    TouchControls::PressButton("BLOCK");
    Frames(1);
    const float x = player->transform()->position().x;
    // Reloading the block state stands for the hit, and here it takes a null argument. The clip
    // changes within the call, but the push needs frames to show, hence the ten that follow.
    player->ReloadState(nullptr);
    EXPECT_EQ(player->Animator->currentAnimName(), player->animInfo->blockHitAnim);
    Frames(10);
    EXPECT_LT(player->transform()->position().x, x - 0.1f);
    EXPECT_EQ(player->stateID(), StateID::BlockStateID);
}

// The two checks close in on three seconds: 145 frames are 2.9 s and still stunned, 152 frames are
// 3.04 s and back in idle. The state clears isStun on its own.
TEST_F(FighterStateTest, AStunLastsThreeSecondsAndDeathWinsOverIt) {
    Pair();
    player->isStun = true;
    player->ChangeState(player->stunState.get());
    Frames(145);  // 2.9 s
    EXPECT_EQ(player->stateID(), StateID::StunStateID);
    Frames(7);
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
    EXPECT_FALSE(player->isStun);

    player->isStun = true;
    player->ChangeState(player->stunState.get());
    player->SetHP(0);
    // Four seconds run well past the end of the stun, which shows that its expiry does not bring a
    // dead fighter back to idle.
    Frames(200);
    EXPECT_EQ(player->stateID(), StateID::DeadStateID);
    EXPECT_EQ(player->Animator->currentAnimName(), player->animInfo->DeadAnim);
}

TEST_F(FighterStateTest, WalkingUsesForwardAndBackwardSpeedsByFacing) {
    Pair();
    const float walk = player->powerInfo->moveSpd.x, back = player->powerInfo->backSpd.x;
    const struct {
        float stick;
        // The signed speed along x. The player faces right, so a stick to the left walks backward,
        // and the configured backward speed is negated.
        float speed;
        const std::string* clip;
    } cases[] = {{1.f, walk, &player->animInfo->moveForwardAnim}, {-1.f, -back, &player->animInfo->moveBackwardAnim}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stick);
        TouchControls::SetAxis("Horizontal", c.stick);
        // The first two frames bring the fighter into the walk, so the measured stretch holds
        // steady movement only. At a speed of 2, ten frames of 0.02 s must cover 0.4.
        Frames(2);
        const float x0 = player->transform()->position().x;
        Frames(10);
        EXPECT_NEAR(player->transform()->position().x - x0, c.speed * 10 * kDt, 1e-3f);
        EXPECT_EQ(player->Animator->currentAnimName(), *c.clip);
        TouchControls::SetAxis("Horizontal", 0.f);
        Frames(2);
        EXPECT_EQ(player->stateID(), StateID::IdleStateID);
        // Puts the player back, so the backward walk does not start from where the forward walk
        // ended.
        player->transform()->localPosition.x = -2.f;
        Frames(1);
    }
}

TEST_F(FighterStateTest, TheSnapshotLatchesWhileTheRigIsHiddenAndOnlyThePlayerReadsIt) {
    Pair();
    TouchControls::PressButton("BLOCK");
    Frames(1);
    EXPECT_TRUE(player->inputCtr->blockHold);
    // With the rig hidden the release goes unread, so blockHold keeps its last value and the
    // fighter goes on blocking until the rig is shown again.
    rig->SetActive(false);
    TouchControls::ReleaseButton("BLOCK");
    Frames(3);
    EXPECT_TRUE(player->inputCtr->blockHold);
    EXPECT_EQ(player->stateID(), StateID::BlockStateID);
    rig->SetActive(true);
    Frames(1);
    EXPECT_FALSE(player->inputCtr->blockHold);
    // A tap is seen for one frame; the computer's snapshot is never read from the controls.
    TouchControls::TapButton("KI");
    Frames(1);
    // Either the flag is still up or the idle state has already acted on it, so both outcomes
    // count as the tap being seen.
    EXPECT_TRUE(player->inputCtr->ki || player->stateID() == StateID::NormalSkillStateID);
    EXPECT_FALSE(npc->inputCtr->ki);
    Frames(1);
    EXPECT_FALSE(player->inputCtr->ki);
    // A snapshot that is not the battle's player fighter's is reset.
    BattleManager::I()->playerCharacter = npc;
    player->inputCtr->moveX = 1.f;
    player->inputCtr->ultimate = true;
    // Called directly, without a frame, so no state can consume the flags between the reset and
    // the checks.
    player->inputCtr->UpdateInput();
    EXPECT_EQ(player->inputCtr->moveX, 0.f);
    EXPECT_TRUE(player->inputCtr->ultimate);  // kept by a reset
}

}  // namespace
