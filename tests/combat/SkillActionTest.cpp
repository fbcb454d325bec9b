// The scripted skill actions and the phase skill on two real fighters.
#include "combat/BattleCamera.h"
#include "engine/render/Camera.h"
#include "combat/BattleManager.h"
#include "combat/CharacterHittedState.h"
#include "combat/FighterPhysicController.h"
#include "combat/BaseEffect.h"
#include "combat/SkillActionValues.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "tests/combat/SkillScriptFixture.h"

#include <cmath>

namespace {

using engine::Time;

constexpr float kFrame = 0.25f;  // exact in binary, so clocks add up without rounding

// Frames of kFrame until pred() holds; the scaled seconds that took, or -1.
float SecondsUntil(SkillScriptTest* t, const std::function<bool()>& pred, float limit = 10.f) {
    const float start = Time::time();
    // The tick comes before the test, so a condition that already holds is reported as one frame,
    // 0.25, and not as 0. With the default limit of 10 the loop gives up after 41 ticks.
    for (float waited = 0.f; waited <= limit; waited += kFrame) {
        engine::Engine::Tick(kFrame);
        if (pred()) return Time::time() - start;
    }
    (void)t;
    return -1.f;
}

class SkillActionTest : public SkillScriptTest {};

// Runs one action per case from the global list, beside a single empty phase, and measures the
// time to its visible effect. A delay of 0.5 is met on the second frame. With a time-out of 2 and
// a delay of 3 the expected time is 3: the longer one decides, and they are not added up to 5.
TEST_F(SkillActionTest, DelaysAndTimeOutsActOnTheFirstUpdateThatReachesThem) {
    const std::string anim = player->animInfo->wakeAnim;
    struct Case {
        const char* what;
        BaseSkillAction action;
        bool endsSkill;  // else: plays `anim` on the owner
        float expected;
    };
    // The malformed delay expects kFrame because the action runs undelayed and the first look
    // comes after one tick.
    const Case cases[] = {
        {"delayed animation", Act(ACTION::anim_self, {{PARAM::name_anim, anim}, {PARAM::time_delay, "0.5"}}), false, 0.5f},
        {"time-out", Act(ACTION::event_timeout, {{PARAM::time_out, "2"}, {PARAM::name_callback, "OnEndSkill"}}), true, 2.f},
        {"time-out behind a longer delay",
         Act(ACTION::event_timeout, {{PARAM::time_out, "2"}, {PARAM::time_delay, "3"}, {PARAM::name_callback, "OnEndSkill"}}),
         true, 3.f},
        {"malformed delay: none", Act(ACTION::anim_self, {{PARAM::name_anim, anim}, {PARAM::time_delay, "0,5s"}}), false, kFrame},
    };
    for (const Case& c : cases) {
        player->PlayAnimation(player->animInfo->idleAnim, true, true);
        EnterUltimate(player);
        auto* skill = MakeSkill();
        skill->GlobalAction = List({c.action});
        skill->ActionList = {List({})};
        skill->StartSkill(player);
        // A skill that ends itself may be destroyed during the wait, so it is reached through this
        // reference afterwards and hidden only if it still exists.
        engine::Ref<PhaseSkillControl> ref(skill);
        const float took = c.endsSkill
                               ? SecondsUntil(this, [&] { return player->stateID() == StateID::IdleStateID; })
                               : SecondsUntil(this, [&] { return player->currentAnimName == anim; });
        EXPECT_FLOAT_EQ(took, c.expected) << c.what;
        if (ref) ref->HideSkill();
        player->ChangeState(player->idleState.get());
        Step();
    }
    EXPECT_TRUE(Log().Contains("Skill Action: bad time_delay '0,5s'", engine::LogLevel::Warning));
}

TEST_F(SkillActionTest, EventWaitsLastAsLongAsTheirPhaseAndCallBackByName) {
    EnterUltimate(player);
    auto* skill = MakeSkill();
    // The third, empty phase is there to expose a leftover wait: if phase 0's wait were still
    // listening, the second "landed" would move the skill on to phase 2.
    skill->ActionList = {List({Act(ACTION::event_wait, {{PARAM::name_event, "landed"}, {PARAM::name_callback, "OnNextPhase"}})}),
                         List({Act(ACTION::event_wait, {{PARAM::name_event, "again"}, {PARAM::name_callback, "NoSuchOperation"}})}),
                         List({})};
    skill->StartSkill(player);
    player->SendEvent("landed");
    EXPECT_EQ(skill->currentPhase, 1);
    // The first phase's wait went with its list.
    player->SendEvent("landed");
    EXPECT_EQ(skill->currentPhase, 1);
    player->SendEvent("again");  // an unknown operation is logged and ignored
    EXPECT_EQ(skill->currentPhase, 1);
    EXPECT_TRUE(skill->IsStarted);
    // After the hide the phase 1 wait must be gone as well. The log then still holds the one line
    // from the earlier "again"; a surviving wait would make it two.
    skill->HideSkill();
    Step();
    player->SendEvent("again");
    EXPECT_EQ(Log().Count("NoSuchOperation"), 1u);
}

TEST_F(SkillActionTest, TheLastNextPhaseHandsTheUltimateBackAndAStaleOneDoesNot) {
    const int id = EnterUltimate(player);
    auto* skill = MakeSkill();
    // Phase 1's delay counts from the phase change, not from the start of the skill: the first
    // step of 0.25 reaches phase 1 and stays there, and the second runs past the last phase and
    // ends the ultimate.
    skill->ActionList = {List({Act(ACTION::event_nextphase, {{PARAM::time_delay, "0.25"}})}),
                         List({Act(ACTION::event_nextphase, {{PARAM::time_delay, "0.25"}})})};
    skill->StartSkill(player);
    engine::Ref<PhaseSkillControl> ref(skill);
    EXPECT_EQ(skill->skillId, id);
    Step(kFrame);
    EXPECT_EQ(skill->currentPhase, 1);
    EXPECT_EQ(player->stateID(), StateID::UltimateSkillStateID);
    Step(kFrame);
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
    EXPECT_TRUE(Ended(ref));

    // A skill of an earlier activation ends nothing of the current one.
    EnterUltimate(player);
    auto* stale = MakeSkill("Stale");
    stale->ActionList = {List({})};
    stale->StartSkill(player);
    // Flipping the lowest bit gives a different id whatever the current one is, 4 becoming 5 and 5
    // becoming 4, so the skill no longer matches the running activation.
    stale->skillId ^= 1;
    stale->OnEndSkill();
    EXPECT_EQ(player->stateID(), StateID::UltimateSkillStateID);
}

// Two runs on the same object: phase 0 jumps on without a delay, so the start returns in phase 1,
// and "go" then runs past the last phase. The second run passes only if the start puts back what
// the first one left behind.
TEST_F(SkillActionTest, APooledPhaseSkillStartsOverAtItsFirstPhase) {
    auto* skill = MakePooled<PhaseSkillControl>([&](PhaseSkillControl& t) {
        t.ActionList = {List({Act(ACTION::event_nextphase)}),
                        List({Act(ACTION::event_wait, {{PARAM::name_event, "go"}, {PARAM::name_callback, "OnNextPhase"}})})};
    });
    ASSERT_NE(skill, nullptr);
    for (int run = 0; run < 2; ++run) {
        EnterUltimate(player);
        // Hiding put the object back in its pool after the first run, and here it is woken by hand
        // rather than drawn from the pool again.
        skill->gameObject()->SetActive(true);
        skill->StartSkill(player);
        EXPECT_EQ(skill->currentPhase, 1) << run;
        player->SendEvent("go");
        EXPECT_EQ(player->stateID(), StateID::IdleStateID) << run;
        EXPECT_FALSE(skill->IsStarted) << run;
        Step();
    }
}

TEST_F(SkillActionTest, ANextPhaseInsideAStartLeavesTheWalkValid) {
    EnterUltimate(player);
    auto* skill = MakeSkill();
    // The jump happens while phase 0 is being started; its later actions are still started.
    skill->ActionList = {List({Act(ACTION::event_nextphase),
                               Act(ACTION::event_wait, {{PARAM::name_event, "late"}, {PARAM::name_callback, "OnEndSkill"}}),
                               Act(ACTION::update_facing)}),
                         List({Act(ACTION::event_timeout, {{PARAM::time_out, "1"}, {PARAM::name_callback, "OnMiss"}})})};
    skill->StartSkill(player);
    EXPECT_EQ(skill->currentPhase, 1);
    // The wait was started after the jump and is still pending, which is why "late" can end the
    // skill from phase 1. update_facing finishes at its start and so shows that the walk reached
    // the end of the list.
    EXPECT_FALSE(skill->ActionList[0].Actions[1].IsFinished);
    EXPECT_TRUE(skill->ActionList[0].Actions[2].IsFinished);
    // No frame has been run, so phase 1's time-out of 1 second cannot be what ends the skill.
    player->SendEvent("late");
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
}

TEST_F(SkillActionTest, TheSkillEndsWhenItsOwnerIsHitOrTheOpponentDies) {
    for (bool ownerHit : {true, false}) {
        EnterUltimate(player);
        auto* skill = MakeSkill();
        // With no action in the script, only the state change or the death is left to end the
        // skill.
        skill->ActionList = {List({})};
        skill->StartSkill(player);
        engine::Ref<PhaseSkillControl> ref(skill);
        if (ownerHit) player->ChangeState(player->hittedState.get());
        else npc->SetIsDead(true);
        Step();
        EXPECT_TRUE(Ended(ref)) << ownerHit;
        npc->SetIsDead(false);
        player->ChangeState(player->idleState.get());
        Step();
    }
}

TEST_F(SkillActionTest, MovesPlaceByFacingAndFlipAtTheVisibleEdge) {
    BattleCamera* cam = BattleCamera::I();
    // The view spans x -10 to 10.
    cam->CameraTransform()->set_position({0.f, 2.5f, 0.f});
    // Chosen so that size * aspect / MaxCameraOrthographicRatio comes to 10, the half width that
    // the two asserts below confirm for the edges.
    cam->mMainCamera->orthographicSize = 10.f * cam->MaxCameraOrthographicRatio / engine::Camera::aspect();
    ASSERT_NEAR(cam->GetLeft(), -10.f, 1e-4f);
    ASSERT_NEAR(cam->GetRight(), 10.f, 1e-4f);
    // The expected positions add the offset to px, which holds only for an owner that faces right.
    ASSERT_TRUE(player->isFacingRight);
    const float px = player->transform()->position().x;
    // The right limit is the camera edge less half the owner's body, unless the map ends first.
    const float edge = cam->GetRight() - player->sizeCapsuleCollider.x * 0.5f;
    ASSERT_GT(edge, px + 3.5f);
    struct Case {
        float offset;
        const char* mode;
        float mapRight;
        float expectedX;
    };
    // A flip mirrors the offset around the owner instead of clamping it: with px at -2 and a map
    // ending at 0, an offset of 3 would land at 1 and goes to -5 instead. The two cases 0.05
    // either side of the edge pin the limit itself, while the default mode lands past it
    // unchanged.
    const Case cases[] = {
        {3.f, "default", 100.f, px + 3.f},
        {3.f, "out_camera_flip", 100.f, px + 3.f},
        {edge - px + 2.f, "default", 100.f, edge + 2.f},
        {edge - px + 2.f, "out_camera_flip", 100.f, px - (edge - px + 2.f)},
        {edge - px - 0.05f, "out_camera_flip", 100.f, edge - 0.05f},
        {edge - px + 0.05f, "out_camera_flip", 100.f, px - (edge - px + 0.05f)},
        {3.f, "out_camera_flip", px + 2.f, px - 3.f},  // past the map's right edge
    };
    for (const Case& c : cases) {
        // The bounds are given as centre and half size, which holds the left end at -100 while the
        // right end varies: mapRight 100 gives centre 0 and half 100, mapRight 0 gives -50 and 50.
        BattleManager::I()->MapBound = engine::Bounds2D{{(c.mapRight - 100.f) * 0.5f, 0.f}, {(c.mapRight + 100.f) * 0.5f, 0.f}};
        npc->transform()->localPosition = {2.f, 0.f, 0.f};
        BaseSkillAction move = Act(ACTION::move, {{PARAM::move_obj, "p2"}, {PARAM::position, "p1"},
                                                  {PARAM::offset, std::to_string(c.offset) + ",1,0"}, {PARAM::move_mode, c.mode}});
        // Without a move_time the move is complete when Init returns, so the checks need no frame.
        // The offset text has six decimals, well within their tolerance of 1e-4.
        move.Init(player, nullptr);
        EXPECT_NEAR(npc->transform()->position().x, c.expectedX, 1e-4f) << c.offset << " " << c.mode << " " << c.mapRight;
        EXPECT_NEAR(npc->transform()->position().y, player->transform()->position().y + 1.f, 1e-4f);
    }
    BaseSkillAction lost = Act(ACTION::move, {{PARAM::move_obj, "p3"}});
    lost.Init(player, nullptr);
    EXPECT_TRUE(Log().Contains("Skill Action: invalid target for skill ?", engine::LogLevel::Error));
}

TEST_F(SkillActionTest, ATimedMoveSwitchesPhysicsOffAndBackHoweverItEnds) {
    for (bool killed : {false, true}) {
        npc->transform()->localPosition = {2.f, 0.f, 0.f};
        BaseSkillAction move = Act(ACTION::move, {{PARAM::move_obj, "p2"}, {PARAM::position, "0,3,0"}, {PARAM::move_time, "0.5"},
                                                  {PARAM::move_ease, "InOutQuad"}});
        move.Init(player, nullptr);
        FighterPhysicController* physics = npc->physicHandler.get();
        EXPECT_FALSE(physics->enabled()) << killed;
        if (killed) {
            Step();
            engine::DOKill(npc->transform());
        } else {
            StepSeconds(0.4f);
            EXPECT_FALSE(physics->enabled());
            ASSERT_TRUE(RunUntil([&] { return physics->enabled(); }, 0.5f));
            // Back on in the frame the move ends, at its end point.
            EXPECT_NEAR(npc->transform()->position().y, 3.f, 1e-4f);
        }
        // On the kill path no frame runs after DOKill, so the kill itself has to switch physics
        // back on. If only a completed move did so, the fighter would be left without physics.
        EXPECT_TRUE(physics->enabled()) << killed;
    }
}

TEST_F(SkillActionTest, SpawnsPlaceTheirObjectByTheOwnersFacing) {
    const int effectId = player->animInfo->cacheData.front().id;
    struct Case {
        BaseCharacter** who;
        ACTION kind;
        const char* position;
        float expectedX;
        float scaleSign;
        bool attached;
    };
    // The offset follows the owner's facing even when the object is placed at the opponent: the
    // npc's own spawn gives 2 - 1.5 = 0.5, while the player's spawn_opp gives 2 + 1.5 = 3.5.
    const Case cases[] = {
        {&player, ACTION::spawn_self, "p1", -2.f + 1.5f, 1.f, false},
        {&npc, ACTION::spawn_self, "p1", 2.f - 1.5f, -1.f, false},
        {&player, ACTION::spawn_opp, "inParentP2", 2.f + 1.5f, 1.f, true},
        {&player, ACTION::spawn_global, "4,0,0", 4.f + 1.5f, 1.f, false},
    };
    for (const Case& c : cases) {
        BaseCharacter* owner = *c.who;
        // spawn_opp draws from the opponent's list; spawn_global from list -1, registered here.
        if (c.kind == ACTION::spawn_global)
            PoolManager::I()->mSceneObjectCacheMapping[-1] = PoolManager::I()->mSceneObjectCacheMapping[player->CharacterId];
        BaseSkillAction spawn = Act(c.kind, {{PARAM::position, c.position}, {PARAM::offset, "1.5,2"}, {PARAM::obj_id, std::to_string(effectId)}});
        spawn.Init(owner, nullptr);
        EXPECT_TRUE(spawn.IsFinished);
        ASSERT_FALSE(spawn.dataDictionary.empty());
        // The newest object of the effect's pool is the spawned one.
        engine::GameObject* spawned = nullptr;
        // Matches by owner and keeps the last one found; the effect is hidden and a step is run
        // before the next case searches.
        for (BaseEffect* e : engine::FindObjectsOfType<BaseEffect>())
            if (e->owner.get() == owner) spawned = e->gameObject();
        ASSERT_NE(spawned, nullptr);
        EXPECT_NEAR(spawned->transform()->position().x, c.expectedX, 1e-4f);
        EXPECT_GT(spawned->transform()->localScale.x * c.scaleSign, 0.f);
        EXPECT_EQ(spawned->transform()->parent() == npc->transform(), c.attached);
        spawned->GetComponent<BaseEffect>()->HideEffect();
        Step();
    }
}

TEST_F(SkillActionTest, HitsUseTheOwnersRecordAndAlwaysLeaveTheVictimInTheHitState) {
    struct Case {
        const char* index;
        bool damage;
        bool badText;
    };
    // NONE can be read but has no record, and KICK cannot be read. Both cost no HP and yet must
    // stun like a real hit. HP is not restored between cases, so the loss is measured afresh in
    // each.
    for (const Case& c : {Case{"ULTI_MOVE_SMALL", true, false}, Case{"NONE", false, false}, Case{"KICK", false, true}}) {
        npc->ChangeState(npc->idleState.get());
        const int before = npc->HP();
        BaseSkillAction hit = Act(ACTION::hit_enemy, {{PARAM::hit_index, c.index}, {PARAM::hit_stun, "1.5"}});
        hit.Init(player, nullptr);
        EXPECT_EQ(npc->stateID(), StateID::HittedStateID) << c.index;
        EXPECT_EQ(npc->HP() < before, c.damage) << c.index;
        EXPECT_FLOAT_EQ(npc->HittedState()->_stunTime, 1.5f) << c.index;
        EXPECT_TRUE(npc->HittedState()->customHit) << c.index;
        Frames(5);  // the reaction runs with or without a record
    }
    EXPECT_TRUE(Log().Contains("has no hit record NONE", engine::LogLevel::Warning));
    EXPECT_TRUE(Log().Contains("Skill Action: bad hit_index 'KICK'", engine::LogLevel::Warning));
}

TEST_F(SkillActionTest, ANextPhaseOutsideAPhaseSkillIsAnErrorAndFinishes) {
    BaseSkillAction next = Act(ACTION::event_nextphase);
    // A valid skill of another class, so what is tested is the type check and not a null owner.
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<BaseSkill>();
    next.Init(player, plain);
    EXPECT_TRUE(next.IsFinished);
    EXPECT_TRUE(Log().Contains("Skill owner is not PhaseSkillControl", engine::LogLevel::Error));
    next.CleanupAction();
    EXPECT_FALSE(next.charOwner);
    EXPECT_FALSE(next.skillOwner);
}

}  // namespace
