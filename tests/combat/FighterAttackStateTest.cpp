// The attack states: combo steps with their buffering windows, the normal special move and the
// ultimate with their costs and activation ids.
#include "combat/BaseSkill.h"
#include "combat/BattleMenu.h"
#include "combat/CharacterAtkComboState.h"
#include "combat/CharacterNormalSkillState.h"
#include "combat/CharacterUltimateSkillState.h"
#include "combat/UltiSkillReloadParam.h"
#include "tests/combat/FighterHitFixture.h"

#include <memory>

namespace {

// An ultimate's skill object that records how the fighter drives it.
class ProbeSkill : public BaseSkill {
    ENGINE_COMPONENT(ProbeSkill)
    void StartSkill(BaseCharacter* owner) override {
        // Only records the call and does not end the activation, so an ultimate driven by this
        // probe runs until the test sends its end or a hit breaks it off.
        ++starts;
        lastOwner = owner;
    }
    void HideSkill() override {
        ++hides;
        BaseSkill::HideSkill();
    }
    // Static because an activation can run on a fresh copy of the template, and the test wants
    // totals over all copies. The tear-down does not clear them, so a test that counts sets starts
    // and hides to 0 first.
    static inline int starts = 0;
    static inline int hides = 0;
    static inline BaseCharacter* lastOwner = nullptr;
};

class FighterAttackStateTest : public FighterHitTest {
protected:
    void TearDown() override {
        // Both hooks are static. The cut-scene test's hiding hook captures a local counter by
        // reference, so leaving it in place would let a later call write to a dead variable.
        CharacterUltimateSkillState::isCutSceneSkill = nullptr;
        CharacterUltimateSkillState::forcesHideSkill = nullptr;
        FighterHitTest::TearDown();
    }
    // The player's first chain, re-timed off the frame grid so each boundary falls inside a frame:
    // one melee window from 0.101 s to 0.231 s (0.371 s when it misses), and 0.011 s of the step's
    // own delay. No lunge, slow motion or camera shake.
    void Retime() {
        // The timings are reached through animInfo, so the changes go into a copy and leave the
        // loaded record as it was. The fixture owns the copy because the player is given only a
        // pointer to it.
        info_ = std::make_unique<CharacterInfo>(*player->animInfo);
        for (AnimationHitData& step : info_->comboAtkAnims.at(0).animationHitDatas) {
            HitEvent window;
            window.combatType = CombatType::Combat;
            window.hitIndex = HitDataIndexName::ATK_COMBO_1;
            // None of these times is a multiple of the 0.02 s frame: 0.231 falls between frame 11
            // (0.22) and frame 12 (0.24), and 0.371 between frame 18 (0.36) and frame 19 (0.38).
            // Rounding in the summed frame time can then not move a boundary to the next frame.
            window.hitBeginTime = 0.101f;
            window.hitEndTime = 0.231f;
            window.hitEndTimeWhenDontTouchEnemy = 0.371f;
            window.hitCollider.localPos = {0.8f, 1.f, 0.f};
            window.hitCollider.size = {1.2f, 1.f};
            step.hitEvent = {window};
            step.delayToReturnStateIdle = 0.011f;
            step.forceInfo = ForceInfo();
            step.inforSlowMotion.hasSlowMotion = false;
            step.inforGetHit.hasVibrateCamera = false;
        }
        player->animInfo = info_.get();
        // The states are built again from the new timings, so this has to follow the assignment of
        // animInfo. State pointers taken before this call should not be used after it; the tests
        // fetch theirs through Step() once Retime() is done.
        player->MakeFSM();
        player->inputCtr = std::make_unique<Controller>();  // written by the test
        player->ChangeState(player->idleState.get());
        SetRow(player, HitDataIndexName::ATK_COMBO_1, 1);
    }
    CharacterAtkComboState* Step(int i) const {
        return dynamic_cast<CharacterAtkComboState*>(player->atkComboState.at(0).at(static_cast<size_t>(i)).get());
    }
    // Frames from `from` until the player leaves it (at most 3 s), pressing attack when `press`
    // says so for the frame's number (1-based). Returns the frames run.
    template <typename Press>
    int RunStep(BasicState* from, Press press) {
        int k = 0;
        // The frame in which the state changes is counted too, so a step left at 0.24 s returns
        // 12. The cap of 150 frames is 3 s; a step that never ends returns 150 and fails the
        // caller's state check.
        while (player->currentState == from && k < 150) {
            ++k;
            player->inputCtr->attack = press(k);
            Frames(1);
        }
        player->inputCtr->attack = false;
        return k;
    }

    std::unique_ptr<CharacterInfo> info_;
};

TEST_F(FighterAttackStateTest, AStepBuffersTheNextOnlyAfterItsDelayAndChainsAtItsCutOff) {
    const struct {
        const char* what;
        bool opponentInReach;
        bool pressEarlyOnly;  // attack pressed only before the buffering delay
        int step;
        StateID after;
        int frames;  // frames the step ran; 0: until its clip ends
    } cases[] = {
        {"a missed step chains once past its miss end (0.38 s)", false, false, 0, StateID::AtkComboStateID, 19},
        {"a step that hit chains once past its window (0.24 s)", true, false, 0, StateID::AtkComboStateID, 12},
        {"presses before the delay are not kept", false, true, 0, StateID::IdleStateID, 0},
        {"the last step never buffers", false, false, 2, StateID::IdleStateID, 0},
    };
    Pair();
    Retime();
    ASSERT_EQ(player->atkComboState.at(0).size(), 3u);
    CharacterAtkComboState* first = Step(0);
    ASSERT_NE(first, nullptr);
    const float clip = player->Animator->GetAnimDuration(first->stateData->animeName);
    ASSERT_GT(clip, 0.3f);
    EXPECT_FLOAT_EQ(first->delayToReturnStateIdle, clip * 0.25f + 0.011f);
    // Rounding down gives the last frame that ends before the delay. A clip of 0.8 s gives 0.8 *
    // 0.25 + 0.011 = 0.211 s, or 10.55 frames, so presses up to frame 10 (0.20 s) come too early.
    const int delayFrames = static_cast<int>(first->delayToReturnStateIdle / kDt);  // the last frame before it

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Pair() left the player at x -2, so the opponent stands 1.4 away for the row that hits
        // and 6 away for the others. Putting it back to idle keeps a reaction to one row's hit out
        // of the next.
        npc->transform()->set_position({c.opponentInReach ? -0.6f : 4.f, 0.f, 0.f});
        npc->ChangeState(npc->idleState.get());
        const int hitsBefore = npc->TotalHits;
        player->ChangeState(player->idleState.get());
        player->SetIndexAtkCombo(0);
        CharacterAtkComboState* step = Step(c.step);
        player->ChangeState(step);
        // Unless the row presses early only, attack is down on every frame. The frame count then
        // shows when the step lets go, not when the button was pressed.
        const int ran = RunStep(step, [&](int k) { return !c.pressEarlyOnly || k <= delayFrames; });
        EXPECT_EQ(player->stateID(), c.after);
        if (c.frames) {
            EXPECT_EQ(ran, c.frames);
            EXPECT_EQ(player->currentState, Step(c.step + 1));
        } else {
            EXPECT_GE(static_cast<float>(ran) * kDt, clip * 0.99f) << "ran to the end of its clip";
            EXPECT_EQ(player->GetNumberHitAtkCombo(), 0);
            EXPECT_FALSE(player->GetInComboAtk());
        }
        // The window hit at most once, however many frames it overlapped the opponent.
        EXPECT_EQ(npc->TotalHits - hitsBefore, c.opponentInReach ? 1 : 0);
    }
}

TEST_F(FighterAttackStateTest, AComboThatEndsWithTheStickHeldGoesOnMoving) {
    Pair();
    Retime();
    npc->transform()->set_position({4.f, 0.f, 0.f});
    player->SetIndexAtkCombo(0);
    player->ChangeState(Step(0));
    EXPECT_TRUE(player->GetInComboAtk());
    // The stick is held while the step is still running and attack is not pressed, so nothing is
    // buffered and the direction alone makes the step end in moving rather than idle.
    player->inputCtr->moveX = 1.f;
    RunStep(Step(0), [](int) { return false; });
    EXPECT_EQ(player->stateID(), StateID::MoveStateID);
    EXPECT_FALSE(player->GetInComboAtk());
}

TEST_F(FighterAttackStateTest, TheSpecialMovesCostTheirEnergyAndNeedTheGround) {
    Pair();
    player->animInfo->ultiMoveData = nullptr;
    auto tmpl = engine::GameObject::CreateDetached("UltiTemplate");
    tmpl->AddComponent<ProbeSkill>();
    const CharacterPower& power = *player->powerInfo;
    // Both special moves are tried with exactly their cost, one below it, and off the ground. The
    // airborne rows have 100 energy, so the missing ground is the reason left for the refusal. The
    // value of mpAfter counts only in rows that enter.
    const struct {
        const char* what;
        BasicState* state;
        float mp;
        bool airborne;
        bool enters;
        float mpAfter;
    } cases[] = {
        {"the normal move with exactly its cost", player->normalSkillState.get(), float(power.NormalMoveCost), false, true, 0.f},
        {"the normal move one short", player->normalSkillState.get(), float(power.NormalMoveCost - 1), false, false, 0.f},
        {"the normal move in the air", player->normalSkillState.get(), 100.f, true, false, 0.f},
        {"the ultimate with exactly its cost", player->ultimateSkillState.get(), float(power.UltimateMoveCost), false, true, 0.f},
        {"the ultimate one short", player->ultimateSkillState.get(), float(power.UltimateMoveCost - 1), false, false, 0.f},
        {"the ultimate in the air", player->ultimateSkillState.get(), 100.f, true, false, 0.f},
    };
    player->animInfo->ultiMoveData = tmpl->GetComponent<ProbeSkill>();
    player->ultimateSkillState->LoadData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->ChangeState(player->idleState.get());
        player->SetMP(c.mp);
        player->physicHandler->IsGrounded = !c.airborne;
        EXPECT_EQ(c.state->CanEnterState(), c.enters);
        if (!c.enters) continue;
        player->ChangeState(c.state);
        EXPECT_EQ(player->currentState, c.state);
        EXPECT_FLOAT_EQ(player->MP(), c.mpAfter);
    }
    player->physicHandler->IsGrounded = true;

    // Without an ultimate template the ultimate is refused whatever the energy.
    player->ChangeState(player->idleState.get());
    // The last row left 100 energy and the fighter is grounded again, so the missing template
    // alone causes the refusal.
    player->animInfo->ultiMoveData = nullptr;
    player->ChangeState(player->ultimateSkillState.get());
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
}

TEST_F(FighterAttackStateTest, AnUltimateEndsOnlyOnTheEndOfItsOwnActivation) {
    Pair();
    auto tmpl = engine::GameObject::CreateDetached("UltiTemplate");
    tmpl->AddComponent<ProbeSkill>();
    ProbeSkill::starts = ProbeSkill::hides = 0;
    player->animInfo->ultiMoveData = tmpl->GetComponent<ProbeSkill>();
    player->MakeFSM();
    player->ChangeState(player->idleState.get());
    auto* ulti = dynamic_cast<CharacterUltimateSkillState*>(player->ultimateSkillState.get());
    ASSERT_NE(ulti, nullptr);
    std::vector<bool> darkened;
    // Notes each darkening (true) and lighting (false) in order. The handler writes to a local
    // vector, so it is removed at the end of the test.
    const uint64_t sub = BattleMenu::EventUpdateBlackSceen.Add([&](bool on, engine::Transform*) { darkened.push_back(on); });

    player->SetMP(100.f);
    player->ChangeState(ulti);
    ASSERT_EQ(player->stateID(), StateID::UltimateSkillStateID);
    BaseSkill* skill = ulti->spawnedSkill.get();
    ASSERT_NE(skill, nullptr);
    EXPECT_NE(skill, tmpl->GetComponent<ProbeSkill>()) << "a fresh object for each activation";
    EXPECT_EQ(ProbeSkill::starts, 1);
    EXPECT_EQ(ProbeSkill::lastOwner, player);
    const int firstId = ulti->skillId;

    // The end of another activation leaves it running; its own ends it.
    UltiSkillReloadParam other;
    other.skillId = firstId + 1;
    player->ReloadState(&other);
    EXPECT_EQ(player->stateID(), StateID::UltimateSkillStateID);
    UltiSkillReloadParam own;
    own.skillId = firstId;
    player->ReloadState(&own);
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
    EXPECT_TRUE(ulti->IsEndSkill);
    EXPECT_EQ(ProbeSkill::hides, 1) << "hidden when the state ends";
    EXPECT_EQ(darkened, (std::vector<bool>{true, false}));

    // The next activation has another id: the first one's late end does not stop it.
    player->SetMP(100.f);
    player->ChangeState(ulti);
    EXPECT_NE(ulti->skillId, firstId);
    // The same parameter that ended the first activation is sent again, now as a late arrival, and
    // its old id no longer matches.
    player->ReloadState(&own);
    EXPECT_EQ(player->stateID(), StateID::UltimateSkillStateID);
    Frames(30);
    EXPECT_EQ(player->stateID(), StateID::UltimateSkillStateID) << "no end of its own";
    // A hit ends it as well.
    SetRow(npc, HitDataIndexName::ATK_COMBO_1, 1);
    const HitData normal = MakeHit(HitDataIndexName::ATK_COMBO_1, HitType::Normal);
    EXPECT_TRUE(player->OnGetHit(At(player), {-1.f, 0.f}, normal, &reaction, &noSlow, true));
    EXPECT_EQ(player->stateID(), StateID::HittedStateID);
    BattleMenu::EventUpdateBlackSceen.Remove(sub);
}

TEST_F(FighterAttackStateTest, ACutSceneUltimateReusesTheObjectPreloadedForTheBattle) {
    Pair();
    auto tmpl = engine::GameObject::CreateDetached("CutSceneTemplate");
    tmpl->AddComponent<ProbeSkill>();
    ProbeSkill::starts = ProbeSkill::hides = 0;
    // The hook calls every skill a cut-scene, so the probe takes that path. It is in place before
    // MakeFSM() and PreLoadSkill() run.
    CharacterUltimateSkillState::isCutSceneSkill = [](const BaseSkill*) { return true; };
    int forced = 0;
    CharacterUltimateSkillState::forcesHideSkill = [&forced](BaseSkill*) { ++forced; };
    player->animInfo->ultiMoveData = tmpl->GetComponent<ProbeSkill>();
    player->MakeFSM();
    player->ChangeState(player->idleState.get());
    auto* ulti = dynamic_cast<CharacterUltimateSkillState*>(player->ultimateSkillState.get());
    ASSERT_NE(ulti, nullptr);
    ASSERT_TRUE(ulti->IsCutScene());
    ulti->PreLoadSkill();
    BaseSkill* preloaded = ulti->spawnedSkill.get();
    ASSERT_NE(preloaded, nullptr);
    preloaded->gameObject()->SetActive(false);  // the cinematic hides itself between uses
    std::vector<bool> darkened;
    const uint64_t sub = BattleMenu::EventUpdateBlackSceen.Add([&](bool on, engine::Transform*) { darkened.push_back(on); });
    // Two rounds, because one could not show that the object survives an ended activation and is
    // switched on again for the next.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        player->SetMP(100.f);
        player->ChangeState(ulti);
        EXPECT_EQ(ulti->spawnedSkill.get(), preloaded);
        EXPECT_TRUE(preloaded->gameObject()->activeSelf());
        UltiSkillReloadParam end;
        end.skillId = ulti->skillId;
        player->ReloadState(&end);
        EXPECT_EQ(player->stateID(), StateID::IdleStateID);
        EXPECT_EQ(ulti->spawnedSkill.get(), preloaded) << "kept for the next activation";
        preloaded->gameObject()->SetActive(false);
    }
    EXPECT_EQ(ProbeSkill::starts, 2);
    EXPECT_EQ(ProbeSkill::hides, 0) << "the cinematic hides itself";
    // The cut-scene darkens the stage itself; the state only lights it again.
    EXPECT_EQ(darkened, (std::vector<bool>{false, false}));
    // The player gives up during the cinematic.
    ulti->HideUltimateSkillCutScene();
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(ProbeSkill::hides, 1);
    BattleMenu::EventUpdateBlackSceen.Remove(sub);
}

TEST_F(FighterAttackStateTest, TheNormalMovePlaysItsClipsInTurnAndEndsAfterTheLast) {
    Pair();
    auto* skill = dynamic_cast<CharacterNormalSkillState*>(player->normalSkillState.get());
    ASSERT_NE(skill, nullptr);
    const SpecialAtkData& move = player->animInfo->normalMoveData;
    ASSERT_GE(move.animeName.size(), 2u);
    player->SetMP(100.f);
    player->ChangeState(skill);
    EXPECT_EQ(player->Animator->currentAnimName(), move.animeName[0]);
    const float first = player->Animator->GetAnimDuration(move.animeName[0]);
    const float second = player->Animator->GetAnimDuration(move.animeName[1]);
    // Two frames past the first clip's length lands inside the second: a 0.5 s clip gives 25 + 2 =
    // 27 frames, or 0.54 s.
    Frames(static_cast<int>(first / kDt) + 2);
    EXPECT_EQ(player->stateID(), StateID::NormalSkillStateID);
    EXPECT_EQ(player->Animator->currentAnimName(), move.animeName[1]);
    ASSERT_TRUE(RunUntil([&] { return player->stateID() == StateID::IdleStateID; }, first + second + 1.f));
    // Read after the state has ended, so its run time must survive the exit. One frame of slack
    // covers the rounding of clip lengths to frames.
    EXPECT_GE(skill->_runStateTime, first + second - kDt);

    // A returning projectile still out holds the move.
    player->SetMP(100.f);
    player->ChangeState(skill);
    player->isBulletReturn = true;
    // Ten frames, 0.2 s, more than both clips need, so the projectile is what keeps the move
    // going.
    Frames(static_cast<int>((first + second) / kDt) + 10);
    EXPECT_EQ(player->stateID(), StateID::NormalSkillStateID);
    EXPECT_EQ(player->Animator->currentAnimName(), move.animeName[0]) << "the next clip waits too";
    player->isBulletReturn = false;
    ASSERT_TRUE(RunUntil([&] { return player->stateID() == StateID::IdleStateID; }, first + second + 1.f));
}

TEST_F(FighterAttackStateTest, ABossPicksItsOwnMoveOrEachExtraOneEquallyOften) {
    Pair(1, 26);
    ASSERT_TRUE(npc->IsBoss());
    auto extra = std::make_unique<CustomNormalSkillBoss>();
    for (int i = 0; i < 3; ++i) {
        // The extra moves are copies of the boss's own, with projectiles and effects removed so
        // that 2000 entries do not fill the scene with them.
        SpecialAtkData move = npc->animInfo->normalMoveData;
        move.projectiles.clear();
        move.fx.clear();
        extra->listNormalSkillAdded.push_back(move);
    }
    npc->customNormalSkillBoss = extra.get();
    auto* skill = dynamic_cast<CharacterNormalSkillState*>(npc->normalSkillState.get());
    ASSERT_NE(skill, nullptr);
    int picks[4] = {0, 0, 0, 0};
    for (int i = 0; i < 2000; ++i) {
        npc->SetMP(100.f);
        npc->ChangeState(skill);
        // The copies hold nearly the same data, so a pick is told by the address of its record.
        // The list is complete before the first pick, so its elements do not move.
        if (skill->stateData == &npc->animInfo->normalMoveData) ++picks[0];
        for (int m = 0; m < 3; ++m)
            if (skill->stateData == &extra->listNormalSkillAdded[static_cast<size_t>(m)]) ++picks[m + 1];
        npc->ChangeState(npc->idleState.get());
    }
    for (int n : picks) {
        // Four equal choices over 2000 entries give 500 each, with a standard deviation of about
        // 19 (the root of 2000 * 0.25 * 0.75). A margin of 80 is about four of those, so chance
        // seldom fails the test while a clear bias does.
        EXPECT_GT(n, 420);
        EXPECT_LT(n, 580);
    }
}

}  // namespace
