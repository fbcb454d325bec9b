// The data-driven skills: step timing and speed windows, walking to the opponent, hit boxes and
// their windows, the end of the move and the ultimate hand-back; skills made from one template
// share its steps and keep their own runs.
#include "combat/FlyUltimateSkillNew.h"
#include "combat/NormalSkillNew.h"
#include "combat/BaseEffect.h"
#include "combat/ThanosUltimateSkillNew.h"
#include "combat/UltimateSkillBulletNew.h"
#include "combat/UltimateSkillNew.h"
#include "tests/combat/SkillFixture.h"

namespace {

// Builds moves from lists of steps and runs them frame by frame on a fresh pair of fighters,
// checking the step index, the playback speed, the hits recorded by the fixture and the state the
// owner is left in. MakeStep and Box describe the data, and Skill puts it on a template and
// returns a started-on-demand instance. A normal move is started from the normal skill state and
// an ultimate from the ultimate state, because the end of the move is judged by whether the owner
// goes back to idle. Frame counts are turned into time at 0.02 s a frame.
class DataDrivenSkillTest : public SkillTest {
protected:
    static AnimInfo MakeStep(const char* anim, CombatTypeSkill type = CombatTypeSkill::None) {
        AnimInfo a;
        a.nameAnim = anim;
        a.combatType = type;
        return a;
    }
    // Begin and end are seconds from the start of the step, while offsetX is measured from the
    // skill's side of the fight: with the fixture's pair, 4 puts the box on the opponent and -12
    // puts it behind the owner, touching nobody.
    static CombatValue Box(float begin, float end, float offsetX, bool hitEvent = false) {
        CombatValue c;
        c.beginTime = begin;
        c.endTime = end;
        c.offsetBox = {offsetX, 1.f};
        c.sizeBox = {1.5f, 2.f};
        c.isHitEvent = hitEvent;
        c.hitIndexName = HitDataIndexName::ULTI_MOVE_SMALL;
        return c;
    }
    // The setup runs on the template object, so the steps belong to the template and the instances
    // taken from it share them.
    template <typename T>
    T* Skill(std::vector<AnimInfo> steps) {
        return MakeSkill<T>({0.f, 0.f, 0.f}, {1.f, 1.f}, [&](engine::GameObject& go, T& s) {
            s.mListAnimInfo = steps;
            s.boxCollider2D = go.GetComponent<engine::BoxCollider2D>();
        });
    }
    // The length is asked from the animator so that expected times follow the clip's own data
    // instead of a copied number.
    float Length(const char* anim) const { return player->Animator->GetAnimDuration(anim); }
};

TEST_F(DataDrivenSkillTest, SpeedWindowsSetTheStepLengthAndThePlaySpeed) {
    // A window is begin, end and speed, with begin and end as fractions of the clip. At speed 2
    // the stretch from 0.2 to 0.5 takes 0.15, so a 1 s clip lasts 0.2 + 0.15 + 0.5 = 0.85 s. With
    // two windows the sum is 0.1 + 0.05 + 0.3 + 0.05 + 0.3 = 0.8 s.
    const struct {
        const char* what;
        std::vector<BoostSpeedAnimInfo> windows;
        float duration;  // of a 1 s clip
        std::vector<std::pair<float, float>> speedAt;
    } cases[] = {
        {"no window", {}, 1.f, {{0.5f, 1.f}}},
        {"one window at speed 2", {{0.2f, 0.5f, 2.f}}, 0.85f, {{0.1f, 1.f}, {0.3f, 2.f}, {0.6f, 1.f}}},
        // The gap between the windows plays at speed 1 and counts.
        {"two windows", {{0.1f, 0.2f, 2.f}, {0.5f, 0.7f, 4.f}}, 0.1f + 0.05f + 0.3f + 0.05f + 0.3f,
         {{0.15f, 2.f}, {0.3f, 1.f}, {0.6f, 4.f}, {0.9f, 1.f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnimInfo a;
        a.boostSpeedAnimInfo = c.windows;
        EXPECT_NEAR(NormalSkillNew::StepDuration(a, 1.f), c.duration, 1e-5f);
        // Because windows are fractions, doubling the clip doubles the result.
        EXPECT_NEAR(NormalSkillNew::StepDuration(a, 2.f), 2.f * c.duration, 1e-5f);
        // These times are positions in the clip, not seconds elapsed, so they do not shrink with
        // the speed.
        for (auto [t, speed] : c.speedAt) {
            EXPECT_FLOAT_EQ(NormalSkillNew::WindowSpeed(a, t), speed) << t;
        }
    }
}

TEST_F(DataDrivenSkillTest, AStepWithAWindowPlaysFastInsideItAndEndsOnTime) {
    Pair();
    const char* clip = "Hero_Kael_Atk_1_3";
    const float len = Length(clip);
    // A clip of length zero would make the later duration comparisons pass for nothing.
    ASSERT_GT(len, 0.f);
    AnimInfo first = MakeStep(clip);
    first.boostSpeedAnimInfo = {{0.2f, 0.5f, 2.f}};
    auto* s = Skill<NormalSkillNew>({first, MakeStep("Hero_Kael_Skill_2")});
    player->ChangeState(player->normalSkillState.get());
    s->StartSkill(player);
    EXPECT_NEAR(s->AnimDuration(0), 0.85f * len, 1e-4f);
    float elapsed = 0.f;
    bool sawFast = false;
    // The 3 s limit ends the loop if the step never advances; the elapsed check after it then
    // fails.
    while (s->curAnimIndex == 0 && elapsed < 3.f) {
        Step(kDt);
        elapsed += kDt;
        const float t = player->Animator->normalizedTime();
        const float speed = player->Animator->playSpeed();
        // The samples stay 0.05 away from the window's edges, because the speed changes on a frame
        // and a frame can straddle an edge.
        if (t > 0.25f && t < 0.45f) {
            EXPECT_FLOAT_EQ(speed, 2.f) << t;
            sawFast = true;
        }
        if (t > 0.55f && t < 0.95f) {
            EXPECT_FLOAT_EQ(speed, 1.f) << t;
        }
    }
    // Without this flag the speed checks could pass simply because no frame fell inside the
    // window.
    EXPECT_TRUE(sawFast);
    // The step can only end on a frame, so it may differ from the computed length by up to one
    // frame.
    EXPECT_NEAR(elapsed, 0.85f * len, kDt + 1e-4f);
    EXPECT_EQ(player->currentAnimName, "Hero_Kael_Skill_2");
}

TEST_F(DataDrivenSkillTest, TwoSkillsOfOneTemplateShareItsStepsButNotTheirRuns) {
    Pair();
    player->ChangeState(player->normalSkillState.get());
    AnimInfo step = MakeStep("Hero_Kael_Ulti", CombatTypeSkill::Combat);
    step.listCombatValue = {Box(0.f, 1.f, 4.f), Box(0.f, 1.f, -12.f)};  // on the opponent, then away
    auto* a = Skill<NormalSkillNew>({step});
    // The second instance comes from the same template as the first, which is what makes the two
    // share steps.
    auto* b = templates.back()->GetComponent<NormalSkillNew>()->GetPooledInstance<NormalSkillNew>();
    ASSERT_NE(b, a);
    // Equal addresses prove the steps are shared and not copied. Anything that changes during a
    // run must therefore live in the skill, since a write into a step would be seen by every
    // instance.
    EXPECT_EQ(&a->mListAnimInfo[0], &b->mListAnimInfo[0]);

    a->StartSkill(player);
    Frames(1);
    ASSERT_EQ(HitsOn(npc), 1);
    EXPECT_TRUE(a->IsCheckHit(0, 0));
    // The second box is open but touches nobody, so it is still waiting for its hit.
    EXPECT_FALSE(a->IsCheckHit(0, 1));
    // A second run from the same steps starts clean and leaves the first one's state alone.
    b->StartSkill(npc);
    // This compares the same step and box in both skills: the second run has nothing landed while
    // the first keeps its mark.
    EXPECT_FALSE(b->IsCheckHit(0, 0));
    EXPECT_TRUE(a->IsCheckHit(0, 0));
    EXPECT_FLOAT_EQ(a->AnimDuration(0), Length("Hero_Kael_Ulti"));
    FramesUntil([&] { return !a->IsStarted; }, 300);
    EXPECT_FALSE(a->IsStarted);
    EXPECT_TRUE(a->IsAnimFinish(0));
    EXPECT_TRUE(a->IsCheckHit(0, 1));  // given up when its window closed
    // Out of range asks read as not played.
    EXPECT_FLOAT_EQ(a->AnimDuration(1), 0.f);
    EXPECT_FALSE(a->IsCheckHit(0, 2));
    // The step lists no effects, so even index 0 is out of range here.
    EXPECT_FALSE(a->IsEffectSpawned(0, 0));
}

TEST_F(DataDrivenSkillTest, EachUltimateOfOneTemplateIsTheParentOfItsOwnProjectiles) {
    Pair();
    auto shotTemplate = engine::GameObject::CreateDetached("shot");
    shotTemplate->AddComponent<engine::BoxCollider2D>()->size = {1.f, 1.f};
    auto* shot = shotTemplate->AddComponent<UltimateSkillBulletNew>();
    shot->collider2D = shotTemplate->GetComponent<engine::BoxCollider2D>();
    ProjectileValue v;
    v.duration = 0.05f;
    v.isHitEvent = true;  // leaving the range ends the ultimate that spawned it
    v.isCheckHit = false;
    // At 40 units a second the shot covers 2 units in its 0.05 s, so it is over within a few
    // frames.
    v.moveSpeed = 40.f;
    v.bulletType = BulletDirection::Vertical;
    v.size = {1.f, 1.f};
    AnimInfo step = MakeStep("Hero_Kael_Ulti", CombatTypeSkill::SpawnProjectile);
    step.listProjectitleValue = {v};
    step.delayAfterFinishAnimation = 5.f;  // without its projectile the ultimate would run on
    auto* a = MakeSkill<UltimateSkillNew>({0.f, 0.f, 0.f}, {1.f, 1.f}, [&](engine::GameObject& go, UltimateSkillNew& u) {
        u.mListAnimInfo = {step};
        u.boxCollider2D = go.GetComponent<engine::BoxCollider2D>();
        u.bullets.push_back(shot);
    });
    auto* b = templates.back()->GetComponent<UltimateSkillNew>()->GetPooledInstance<UltimateSkillNew>();
    ASSERT_NE(b, a);
    // Both fighters cast at once, which puts two live parents on one shared set of steps and
    // projectile values.
    EnterUltimate(player);
    EnterUltimate(npc);
    a->StartSkill(player);
    b->StartSkill(npc);
    Frames(5);
    EXPECT_TRUE(a->IsProjectileSpawned(0, 0));
    EXPECT_TRUE(b->IsProjectileSpawned(0, 0));
    // The parent must not be written into the shared projectile value: the second caster would
    // overwrite the first, and both shots would then end the same ultimate.
    EXPECT_FALSE(a->mListAnimInfo[0].listProjectitleValue[0].ParentSkill);
    // The limit of 120 frames is 2.4 s, well below the 5 s wait, so an end within it can only have
    // come from each ultimate's own projectile.
    FramesUntil([&] { return !a->IsStarted && !b->IsStarted; }, 120);
    EXPECT_FALSE(a->IsStarted);
    EXPECT_FALSE(b->IsStarted);
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
    EXPECT_EQ(npc->stateID(), StateID::IdleStateID);
}

TEST_F(DataDrivenSkillTest, AWalkStepLoopsUntilTheOwnerReachesTheOpponent) {
    const struct {
        const char* what;
        bool ultimate;
    } cases[] = {{"normal move, its own distance", false}, {"ultimate, half the two capsules", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair();
        AnimInfo walk = MakeStep("Hero_Kael_Walk_F", CombatTypeSkill::MoveToEnemy);
        walk.moveSpeed = 2.5f;  // slower than one clip: it must loop
        std::vector<AnimInfo> steps{walk, MakeStep("Hero_Kael_Atk_1_3")};
        // The two kinds of skill are held through separate pointers; each pass sets one and leaves
        // the other null, and the code below picks by that.
        StepSkill<BaseSkill>* normal = nullptr;
        UltimateSkillNew* ulti = nullptr;
        if (c.ultimate) {
            EnterUltimate(player);
            ulti = Skill<UltimateSkillNew>(steps);
            ulti->StartSkill(player);
        } else {
            player->ChangeState(player->normalSkillState.get());
            normal = Skill<NormalSkillNew>(steps);
            normal->distanceNearby = 1.3f;  // beyond the bodies' contact at 1.1
            normal->StartSkill(player);
        }
        // The ultimate works out its own reach as half the sum of the two capsule widths plus
        // 0.01, while the normal move uses the distance set on it above.
        const float reach = c.ultimate ? (player->sizeCapsuleCollider.x + npc->sizeCapsuleCollider.x) / 2.f + 0.01f : 1.3f;
        if (ulti) {
            EXPECT_FLOAT_EQ(ulti->distanceNearby, reach);
        }
        auto index = [&] { return ulti ? ulti->curAnimIndex : normal->curAnimIndex; };
        // FramesUntil gives back the number of frames it ran, so reaching 300 would mean the
        // second step was not entered.
        const int frames = FramesUntil([&] { return index() == 1; }, 300);
        EXPECT_LT(frames, 300);
        const float gap = npc->bodyTrans->position().x - player->bodyTrans->position().x;
        // The 0.2 is slack on top of the reach; the next check makes sure the owner has not walked
        // through the opponent.
        EXPECT_LE(gap, reach + 0.2f);
        EXPECT_GT(gap, 0.f);
        // It looped: the clip's end did not end the step.
        EXPECT_GT(frames * kDt, Length("Hero_Kael_Walk_F"));
        // The pair is removed so that the next pass starts from a new one, with no old bodies left
        // in the scene.
        for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
    }
}

TEST_F(DataDrivenSkillTest, AnUnlandedBoxIsGivenUpByTheNormalMoveAndKeptByTheUltimate) {
    const struct {
        const char* what;
        bool ultimate;
        int hits;
    } cases[] = {{"normal move: the next box goes live", false, 1}, {"ultimate: later boxes never go live", true, 0}};
    // The first box closes at 0.1 s without touching anyone. The normal move then marks it as done
    // and the second lands, giving one hit; the ultimate goes on waiting for the first, so the
    // second is held back and nothing lands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair();
        // The hit record outlives a pass, so it is emptied before the next count.
        hits.clear();
        AnimInfo step = MakeStep("Hero_Kael_Ulti", CombatTypeSkill::Combat);
        step.listCombatValue = {Box(0.f, 0.1f, -12.f), Box(0.2f, 0.5f, 4.f)};  // away from, then on the opponent
        if (c.ultimate) {
            EnterUltimate(player);
            Skill<UltimateSkillNew>({step})->StartSkill(player);
        } else {
            player->ChangeState(player->normalSkillState.get());
            Skill<NormalSkillNew>({step})->StartSkill(player);
        }
        // Forty frames are 0.8 s, past the second box's close at 0.5 s.
        Frames(40);
        EXPECT_EQ(HitsOn(npc), c.hits);
        for (const auto& h : hits) EXPECT_EQ(h.blockable, !c.ultimate);
        for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
    }
}

TEST_F(DataDrivenSkillTest, OneQueryLandsOneBoxAndTheNextWaitsForItsOwnFrame) {
    Pair();
    player->ChangeState(player->normalSkillState.get());
    AnimInfo step = MakeStep("Hero_Kael_Ulti", CombatTypeSkill::Combat);
    // Both boxes cover the same place for the same time, so both could land on the first frame;
    // different hit names show which one did and in what order.
    CombatValue light = Box(0.f, 1.f, 4.f), heavy = Box(0.f, 1.f, 4.f);
    heavy.hitIndexName = HitDataIndexName::ULTI_MOVE_BIG;
    step.listCombatValue = {light, heavy};
    Skill<NormalSkillNew>({step})->StartSkill(player);
    Frames(1);
    ASSERT_EQ(HitsOn(npc), 1);
    EXPECT_EQ(hits[0].hitData, player->GetHitInfoData(HitDataIndexName::ULTI_MOVE_SMALL));
    // One more frame is enough for the second box: it is delayed by a single query, not lost.
    Frames(1);
    ASSERT_EQ(HitsOn(npc), 2);
    EXPECT_EQ(hits[1].hitData, player->GetHitInfoData(HitDataIndexName::ULTI_MOVE_BIG));
}

TEST_F(DataDrivenSkillTest, AHitEventBoxThatFindsNothingEndsTheMoveAtOnce) {
    const struct {
        const char* what;
        bool ultimate;
        bool cutScene;
        StateID after;
    } cases[] = {
        {"ultimate: handed back", true, false, StateID::IdleStateID},
        {"normal move: owner idle", false, false, StateID::IdleStateID},
        {"normal move during the player's cut-scene: owner left alone", false, true, StateID::NormalSkillStateID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair();
        // The hook is replaced on each pass, so the cut-scene answer always matches the current
        // row.
        SkillHooks::playerInCutSceneUltimate = [&] { return c.cutScene; };
        AnimInfo step = MakeStep("Hero_Kael_Ulti", CombatTypeSkill::Combat);
        // The box is out of reach and marked as a hit event, so opening without a target is what
        // ends the move.
        step.listCombatValue = {Box(0.1f, 0.5f, -12.f, true)};
        BaseSkill* s = nullptr;
        if (c.ultimate) {
            EnterUltimate(player);
            s = Skill<UltimateSkillNew>({step});
        } else {
            player->ChangeState(player->normalSkillState.get());
            s = Skill<NormalSkillNew>({step});
        }
        s->StartSkill(player);
        Frames(4);  // before the window
        EXPECT_TRUE(s->IsStarted);
        // Six frames make 0.12 s, just past the opening at 0.1 s and far from the close at 0.5 s,
        // so the move ends on the miss and not when the window runs out.
        Frames(2);
        EXPECT_FALSE(s->IsStarted);
        EXPECT_EQ(player->stateID(), c.after);
        EXPECT_TRUE(hits.empty());
        for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
    }
}

TEST_F(DataDrivenSkillTest, AnOwnerHitDuringItsMoveKeepsItsHitReaction) {
    Pair();
    AnimInfo step = MakeStep("Hero_Kael_Ulti");
    player->ChangeState(player->normalSkillState.get());
    auto* s = Skill<NormalSkillNew>({step});
    s->StartSkill(player);
    Frames(3);
    // The state is changed from outside while the move still runs, as a real hit would do.
    player->ChangeState(player->hittedState.get());
    Frames(1);
    // The skill notices within one frame that its owner has left the skill state and stops, but it
    // must not push the owner to idle, which would cut the hit reaction short.
    EXPECT_FALSE(s->IsStarted);
    EXPECT_EQ(player->stateID(), StateID::HittedStateID);
    EXPECT_FLOAT_EQ(player->Animator->playSpeed(), 1.f);
}

TEST_F(DataDrivenSkillTest, AnUltimateWaitsAfterItsLastStepThenHandsBack) {
    Pair();
    EnterUltimate(player);
    AnimInfo step = MakeStep("Hero_Kael_Atk_1_3", CombatTypeSkill::Combat);
    // The box opens after the clip ends: only the wait after the last step lets it land.
    step.listCombatValue = {Box(0.4f, 0.6f, 4.f)};
    step.delayAfterFinishAnimation = 0.6f;
    step.boostSpeedAnimInfo = {{0.f, 1.f, 4.f}};  // the clip lasts 0.25 s
    auto* s = Skill<UltimateSkillNew>({step});
    s->StartSkill(player);
    // The clip ends at 0.25 s and the wait adds 0.6 s, so the hand-back is due at about 0.85 s: 20
    // frames fall inside the wait and 45 frames, 0.9 s, lie just after it.
    Frames(20);  // 0.4 s: the list is over, the wait runs
    EXPECT_TRUE(s->IsStarted);
    EXPECT_EQ(player->stateID(), StateID::UltimateSkillStateID);
    Frames(25);
    EXPECT_FALSE(s->IsStarted);
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
    EXPECT_EQ(HitsOn(npc), 1);
}

TEST_F(DataDrivenSkillTest, AFlyStepCarriesTheOwnerToTheOpponentInItsTime) {
    Pair();
    EnterUltimate(player);
    AnimInfo fly = MakeStep("Hero_Kael_Ulti", CombatTypeSkill::FlyToEnemy);
    // The box opens at 0.8 s, after the 0.1 s delay and the 0.4 s flight, so it can land only if
    // the flight has brought the owner close.
    fly.listCombatValue = {Box(0.8f, 1.5f, 1.f)};
    auto* s = MakeSkill<FlyUltimateSkillNew>({0.f, 0.f, 0.f}, {1.f, 1.f}, [&](engine::GameObject& go, FlyUltimateSkillNew& f) {
        f.mListAnimInfo = {fly};
        f.boxCollider2D = go.GetComponent<engine::BoxCollider2D>();
        f.delayStartFly = 0.1f;
        f.totalTimeFly = 0.4f;
        f.offsetFlyToEnemy = 1.f;
    });
    const float start = player->bodyTrans->position().x;
    s->StartSkill(player);
    const float gap = npc->bodyTrans->position().x - start;
    // The speed is fixed at the start from the distance left after the offset: a gap of 4, for
    // example, would give (4 - 1) / 0.4 = 7.5 units a second.
    EXPECT_NEAR(s->flySpeed, (gap - 1.f) / 0.4f, 1e-4f);
    // Three frames are 0.06 s, still inside the 0.1 s delay.
    Frames(3);
    EXPECT_NEAR(player->bodyTrans->position().x, start, 0.05f);  // the delay
    FramesUntil([&] { return !s->isFlying; }, 60);
    EXPECT_LE(npc->bodyTrans->position().x - player->bodyTrans->position().x, s->distanceNearby + 0.3f);
    Frames(40);
    EXPECT_EQ(HitsOn(npc), 1);
}

TEST_F(DataDrivenSkillTest, AFlyStartedWithinReachDoesNotFlyAway) {
    Pair();
    EnterUltimate(player);
    AnimInfo fly = MakeStep("Hero_Kael_Ulti", CombatTypeSkill::FlyToEnemy);
    fly.listCombatValue = {Box(0.1f, 1.5f, 1.f)};
    auto* s = MakeSkill<FlyUltimateSkillNew>({0.f, 0.f, 0.f}, {1.f, 1.f}, [&](engine::GameObject& go, FlyUltimateSkillNew& f) {
        f.mListAnimInfo = {fly};
        f.boxCollider2D = go.GetComponent<engine::BoxCollider2D>();
        f.totalTimeFly = 0.4f;
        // Taking 10 from a smaller gap gives a negative distance, and dividing that by the flight
        // time would send the owner backwards; the speed is held at 0 instead.
        f.offsetFlyToEnemy = 10.f;  // more than the gap
    });
    const float start = player->bodyTrans->position().x;
    s->StartSkill(player);
    EXPECT_FLOAT_EQ(s->flySpeed, 0.f);
    Frames(10);
    // Only backward movement is ruled out here, with a small tolerance for physics.
    EXPECT_GE(player->bodyTrans->position().x, start - 1e-3f);
}

TEST_F(DataDrivenSkillTest, APullDragsTheOpponentInAndAnEarlyEndTakesThePullEffectAway) {
    Pair();
    EnterUltimate(player);
    auto fxTemplate = engine::GameObject::CreateDetached("pull");
    BaseEffect* fxT = fxTemplate->AddComponent<BaseEffect>();
    AnimInfo pull = MakeStep("Hero_Kael_Ulti", CombatTypeSkill::PullEnemy);
    AnimInfo hit = MakeStep("Hero_Kael_Atk_1_3", CombatTypeSkill::Combat);
    hit.listCombatValue = {Box(0.f, 0.5f, 1.f)};
    auto* s = MakeSkill<ThanosUltimateSkillNew>({0.f, 0.f, 0.f}, {1.f, 1.f}, [&](engine::GameObject& go, ThanosUltimateSkillNew& t) {
        t.mListAnimInfo = {pull, hit};
        t.boxCollider2D = go.GetComponent<engine::BoxCollider2D>();
        t.maxPullTime = 0.5f;
        t.pullEffect = fxT;
        // No part has this name, so the effect falls back to the opponent's body, which the parent
        // check below relies on.
        t.pullEffectParentName = "no such part";
    });
    const float npcStart = npc->bodyTrans->position().x;
    s->StartSkill(player);
    ASSERT_TRUE(s->curPullEffect);
    // The reference is to the effect's object, so it can still be asked about after the skill has
    // let go of it.
    engine::Ref<engine::GameObject> fx = s->curPullEffect->gameObject();
    // The effect hangs on the opponent and not on the skill, so it would stay behind if the skill
    // did not remove it when it ends.
    EXPECT_EQ(fx->transform()->parent(), npc->bodyTrans.get());
    // Five frames are 0.1 s, a fifth of the 0.5 s pull, so the hit that follows catches the pull
    // halfway.
    Frames(5);
    EXPECT_LT(npc->bodyTrans->position().x, npcStart - 0.1f);
    // The owner is hit in the middle of the pull: the skill ends and the effect goes with it.
    player->ChangeState(player->hittedState.get());
    Frames(2);
    EXPECT_FALSE(s->IsStarted);
    EXPECT_TRUE(Gone(fx));
}

}  // namespace
