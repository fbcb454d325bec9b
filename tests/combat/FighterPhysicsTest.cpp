// Force records, friction, gravity, floor, walls and the opponent's body.
#include "engine/physics/Physics2D.h"
#include "tests/combat/FighterFixture.h"

#include <cmath>
#include <limits>

namespace {

// A record keeps its own clock, and UseForce moves it on by the step it is given. Inside the
// window the value is the force less friction times the time since the start: at 0.15 s it is 10 -
// 80 * 0.05 = 6, and at 0.17 s 10 - 80 * 0.07 = 4.4. Before and after the window it is 0.
TEST(ForceInfoTest, OneTimeRecordsDecayLinearlyInsideTheirWindowAndDeliverYOnce) {
    // Knock-back (10, 0), friction 80, begin 0.1, end 0.17, read after t seconds.
    const struct {
        float t, x;
    } cases[] = {{0.05f, 0.f}, {0.1f, 10.f}, {0.15f, 6.f}, {0.17f, 4.4f}, {0.18f, 0.f}, {1.f, 0.f}};
    const ForceInfo knock(FighterForceMode::OneTime, {10.f, 0.f}, 80.f, 0.1f, 0.17f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // Reading a record uses it up, so each case works on a fresh copy. On a shared one the
        // times would add up from case to case.
        ForceInfo f = knock.Clone();
        EXPECT_NEAR(f.UseForce(c.t).x, c.x, 1e-4f);
    }
    // Mirrored (negative x and friction) it decays toward zero from below, never past it.
    ForceInfo left(FighterForceMode::OneTime, {-10.f, 0.f}, -80.f, 0.f, 9999.f);
    // The first 0.1 s brings -10 up to -2. The next would carry it to +6, so the value is held at
    // 0 rather than turning the push round.
    EXPECT_NEAR(left.UseForce(0.1f).x, -2.f, 1e-4f);
    EXPECT_EQ(left.UseForce(0.1f).x, 0.f);

    ForceInfo jump(FighterForceMode::OneTime, {0.f, 35.f}, 0.f, 0.f, 9999.f);
    // The upward part is handed out whole on the first read and is 0 from then on. Repeating it in
    // each step would add the jump again and again.
    EXPECT_EQ(jump.UseForce(0.02f).y, 35.f);
    EXPECT_EQ(jump.UseForce(0.02f).y, 0.f);

    // A continuous record gives its full force, x and y, for as long as its clock is inside the
    // window. The three reads put the clock at 0.05, 0.15 and 0.25, so only the middle one falls
    // between 0.1 and 0.2.
    ForceInfo push(FighterForceMode::Continuous, {3.f, 1.f}, 0.f, 0.1f, 0.2f);
    EXPECT_EQ(push.UseForce(0.05f), engine::Vector2(0.f, 0.f));
    EXPECT_EQ(push.UseForce(0.1f), engine::Vector2(3.f, 1.f));
    EXPECT_EQ(push.UseForce(0.1f), engine::Vector2(0.f, 0.f));
    // A negative start time is raised to 0 when the record is built.
    EXPECT_EQ(ForceInfo(FighterForceMode::OneTime, {1.f, 0.f}, 0.f, -3.f, 1.f).beginTime, 0.f);
}

class FighterPhysicsTest : public FighterTest {
protected:
    FighterPhysicController* Ph(BaseCharacter* f) { return f->physicHandler.get(); }
};

TEST_F(FighterPhysicsTest, FrictionAndGravityActPerStepWithoutARecord) {
    Pair();
    FighterPhysicController* ph = Ph(player);
    // The force is set directly, with no record behind it, so friction alone works on it: 10 less
    // per step, then a full stop once less than 10 is left.
    ph->m_Force = {25.f, 0.f};
    const float x0 = player->transform()->position().x;
    Frames(1);
    EXPECT_FLOAT_EQ(ph->m_Force.x, 15.f);
    Frames(1);
    EXPECT_FLOAT_EQ(ph->m_Force.x, 5.f);
    Frames(1);
    EXPECT_FLOAT_EQ(ph->m_Force.x, 0.f);  // below 10: stops
    // The move of a step uses the force after friction. The steps count 15, 5 and 0, which makes
    // 20 * 0.02 = 0.4 units; the starting 25 is never used itself.
    EXPECT_NEAR(player->transform()->position().x - x0, (15.f + 5.f) * kDt, 1e-4f);

    player->transform()->localPosition = {-2.f, 5.f, 0.f};
    ph->IsGrounded = false;  // as after a take-off
    Frames(1);
    EXPECT_FALSE(ph->IsGrounded);
    // A step in the air adds the whole gravity value to the force, not gravity times the step's
    // length, so the second step stands at twice gravity.
    EXPECT_NEAR(ph->m_Force.y, engine::Physics2D::gravity().y, 1e-4f);
    Frames(1);
    EXPECT_NEAR(ph->m_Force.y, 2.f * engine::Physics2D::gravity().y, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return ph->IsGrounded; }, 5.f));
    EXPECT_NEAR(player->transform()->position().y, 0.f, 1e-4f);
    EXPECT_EQ(ph->m_Force.y, 0.f);
}

TEST_F(FighterPhysicsTest, ARecordMovesInItsWindowAndIsDroppedAfterIt) {
    Pair();
    FighterPhysicController* ph = Ph(player);
    const float x0 = player->transform()->position().x;
    ph->SetForce({-1.f, 0.f}, ForceInfo(FighterForceMode::OneTime, {10.f, 0.f}, 80.f, 0.1f, 0.17f), true);
    Frames(4);  // 0.08 s: not begun
    EXPECT_NEAR(player->transform()->position().x, x0, 1e-5f);
    EXPECT_TRUE(ph->m_ForceInfo.has_value());
    // By now 0.48 s have passed, well beyond the end at 0.17 s, so the record must be gone and no
    // leftover force may keep the fighter sliding.
    Frames(20);
    EXPECT_FALSE(ph->m_ForceInfo.has_value());
    EXPECT_EQ(ph->m_Force.x, 0.f);
    EXPECT_LT(player->transform()->position().x, x0 - 0.1f);  // pushed left, mirrored

    // Only the second of two records acts; a boss gets half the x and no y.
    ph->SetForce({1.f, 0.f}, ForceInfo(FighterForceMode::OneTime, {0.f, 30.f}, 0.f, 0.f, 9999.f), true);
    // A new record replaces the old one and is not added to it: the upward 30 set just before is
    // lost, and y is 0.
    ph->SetForce({1.f, 0.f}, ForceInfo(FighterForceMode::OneTime, {6.f, 0.f}, 0.f, 0.f, 9999.f), true);
    EXPECT_EQ(ph->m_ForceInfo->force, engine::Vector2(6.f, 0.f));
    npc->isBoss = true;
    Ph(npc)->SetForce({-1.f, 0.f}, ForceInfo(FighterForceMode::OneTime, {10.f, 8.f}, 40.f, 0.f, 1.f), false);
    // The direction turns both signs, but only the force is halved for a boss: x goes from 10 to
    // -5 and y from 8 to 0, while the friction keeps its size at -40.
    EXPECT_EQ(Ph(npc)->m_ForceInfo->force, engine::Vector2(-5.f, 0.f));
    EXPECT_EQ(Ph(npc)->m_ForceInfo->friction, -40.f);

    // Absurd records are refused.
    for (float bad : {std::numeric_limits<float>::infinity(), std::nanf(""), 1e9f}) {
        // The record of the pass before, or of the checks above, is cleared first. Otherwise it
        // would still be there after a refusal and look like an accepted one.
        ph->m_ForceInfo.reset();
        ph->SetForce({1.f, 0.f}, ForceInfo(FighterForceMode::OneTime, {bad, 0.f}, 0.f, 0.f, 1.f), false);
        EXPECT_FALSE(ph->m_ForceInfo.has_value());
    }
}

TEST_F(FighterPhysicsTest, WalkingIntoTheOpponentStopsAtContactAndAnOverlapInTheAirIsPushedOut) {
    Pair();
    const float contact = 2.f - 0.55f - 0.55f;  // the opponent's left edge less this capsule's half width
    // A hundred steps of 0.1 would cover 10 units, far more than the gap, so the fighter ends at
    // the contact point only if the opponent's body holds it there.
    for (int i = 0; i < 100; ++i) {
        Ph(player)->Move({0.1f, 0.f});
        Frames(1);
    }
    EXPECT_NEAR(player->transform()->position().x, contact, 1e-4f);

    // Overlapping in the air, moving on: put back at the contact point.
    player->transform()->localPosition = {1.5f, 0.8f, 0.f};
    Ph(player)->IsGrounded = false;
    // With no force left over, this frame brings a single step of gravity. The fighter is still
    // off the ground when the overlap is resolved, which the airborne case needs.
    Ph(player)->m_Force = {0.f, 0.f};
    Ph(player)->Move({0.01f, 0.f});
    Frames(1);
    EXPECT_FALSE(Ph(player)->IsGrounded);
    EXPECT_NEAR(player->transform()->position().x, contact, 1e-4f);

    // On the ground an overlap holds still instead, unless in a combo.
    player->transform()->localPosition = {1.5f, 0.f, 0.f};
    Frames(2);
    Ph(player)->Move({0.01f, 0.f});
    Frames(1);
    EXPECT_NEAR(player->transform()->position().x, 1.5f, 1e-4f);
    // The combo flag lets a grounded fighter be pushed out to the contact point as in the air. It
    // holds for one step: the physics clears it, so it has to be set again for the next.
    player->inComboAtk = true;
    Ph(player)->Move({0.01f, 0.f});
    Frames(1);
    EXPECT_NEAR(player->transform()->position().x, contact, 1e-4f);
    EXPECT_FALSE(player->inComboAtk);
}

TEST_F(FighterPhysicsTest, WallsStopFightersAndHardHitsBounceOffThem) {
    Pair();
    // A big leftward step cannot pass through the wall.
    player->transform()->localPosition = {-9.f, 0.f, 0.f};
    Frames(1);
    // From -9 this step would end at -14, beyond the wall at -10. The fighter is stopped where its
    // edge meets the wall, half a width of 0.55 inside, at -9.45.
    Ph(player)->Move({-5.f, 0.f});
    Frames(1);
    EXPECT_NEAR(player->transform()->position().x, -10.f + 0.55f, 1e-4f);
    EXPECT_TRUE(Ph(player)->IsHitWall);
    // Facing right puts the left wall at the fighter's back, which is the side IsTouchWall is
    // asked about here.
    player->isFacingRight = true;
    EXPECT_TRUE(Ph(player)->IsTouchWall());

    const struct {
        bool boss;
        float forceX, friction;
    } cases[] = {{false, 10.f, 40.f}, {true, 0.f, 0.f}};
    // The record goes in as -20 with friction -80. The bounce turns both round and halves them,
    // giving 10 and 40. A boss does not bounce: its force and friction both become 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boss);
        player->isBoss = c.boss;
        player->transform()->localPosition = {-9.5f, 0.f, 0.f};
        // The bounce is tried with the hit state and a hard hit both in place. The id is written
        // directly, so the hit state is not entered and no reaction of its own interferes.
        player->stateIDCurrent = StateID::HittedStateID;
        player->currentHitType = HitType::Hard;
        Ph(player)->SetForce({-1.f, 0.f}, ForceInfo(FighterForceMode::OneTime, {20.f, 0.f}, 80.f, 0.f, 9999.f), true);
        Frames(1);
        ASSERT_TRUE(Ph(player)->m_ForceInfo.has_value());
        EXPECT_FLOAT_EQ(Ph(player)->m_ForceInfo->force.x, c.forceX);
        EXPECT_FLOAT_EQ(Ph(player)->m_ForceInfo->friction, c.friction);
    }
}

TEST_F(FighterPhysicsTest, TheShadowShrinksWithHeightAndMirrorsForTheComputer) {
    Pair();
    BattleManager::I()->MapBound = engine::Bounds2D{{0.f, 1.f}, {20.f, 1.f}};  // min y 0
    player->transform()->localPosition = {-2.f, 1.f, 0.f};
    npc->transform()->localPosition = {2.f, 0.f, 0.f};
    // Update is called without running a frame, so gravity cannot pull the fighter down from its
    // height of 1 before the shadow is measured.
    Ph(player)->Update();
    Ph(npc)->Update();
    EXPECT_NEAR(player->transformShadow->localScale.x, 0.5f, 1e-5f);
    EXPECT_NEAR(npc->transformShadow->localScale.x, -1.f, 1e-5f);
    // The shadow stays just above the floor at 0.01 while the fighter is at 1; height changes its
    // size, not its place on the ground.
    EXPECT_NEAR(player->transformShadow->position().y, 0.01f, 1e-5f);
}

}  // namespace
