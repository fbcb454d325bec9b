// The skill base: sides by layer, the one hit query, and the ultimate hand-back by activation id.
#include "combat/BaseControlSkill.h"
#include "combat/NormalBullet.h"
#include "combat/SkillTemplateLoader.h"
#include "data/CharacterInfo.h"
#include "combat/UltimateSkillNew.h"
#include "combat/HitboxArea.h"
#include "combat/NpcControl.h"
#include "engine/physics/LayerMask.h"
#include "tests/combat/SkillFixture.h"

namespace {

// MakeSkill here hides the fixture's template-based one of the same name. Its objects come from no
// pool, so hiding one destroys it instead of keeping it readable, which the hiding test below
// relies on.
class SkillBaseTest : public SkillTest {
protected:
    // A skill with a 1x1 box at x on the given object.
    template <typename T = BaseSkill>
    T* MakeSkill(float x, const char* tag = "Untagged") {
        engine::GameObject* go = engine::GameObject::Create("skill");
        go->tag = tag;
        go->transform()->localPosition = engine::Vector3(x, 1.f, 0.f);
        go->AddComponent<engine::BoxCollider2D>();
        return go->AddComponent<T>();
    }
};

TEST_F(SkillBaseTest, EachSideHitsOnlyTheOtherFighterAndItsSkills) {
    Pair();
    const int playerSkill = engine::LayerMask::NameToLayer("PLAYER-SKILL");
    const int npcSkill = engine::LayerMask::NameToLayer("NPC-SKILL");
    BaseSkill* mine = MakeSkill(0.f);
    BaseSkill* mine2 = MakeSkill(0.2f);
    BaseSkill* theirs = MakeSkill(0.4f);
    mine->StartSkill(player);
    mine2->StartSkill(player);
    theirs->StartSkill(npc);
    EXPECT_EQ(mine->gameObject()->layer, playerSkill);
    EXPECT_EQ(theirs->gameObject()->layer, npcSkill);
    // The skill layer is an index and has to be turned into a bit, while characterMask is already
    // a mask and is joined as it stands.
    EXPECT_EQ(mine->targetMask, engine::LayerMask::Bit(npcSkill) | npc->characterMask);
    EXPECT_EQ(theirs->targetMask, engine::LayerMask::Bit(playerSkill) | player->characterMask);
    EXPECT_TRUE(mine->IsStarted);

    BaseSkill::SkillHitList out;
    // A box over both fighters and every skill.
    mine->QueryHits({0.f, 1.f}, {10.f, 3.f}, 0.f, out);
    ASSERT_EQ(out.size(), 2u);
    bool sawNpc = false, sawTheirs = false;
    for (const auto& h : out) {
        sawNpc |= h.fighter == npc;
        sawTheirs |= h.skill == theirs;
        EXPECT_NE(h.fighter, player);
        EXPECT_NE(h.skill, mine2);
    }
    EXPECT_TRUE(sawNpc);
    EXPECT_TRUE(sawTheirs);
    // The same list is passed again with two results still in it, so a size of 3 also shows that
    // the query empties the list first; appending would give 5.
    theirs->QueryHits({0.f, 1.f}, {10.f, 3.f}, 0.f, out);
    ASSERT_EQ(out.size(), 3u);  // the player, and both player skills
}

TEST_F(SkillBaseTest, AFighterWithSeveralHurtBoxesIsOneResult) {
    Pair();
    engine::GameObject* extra = engine::GameObject::Create("extraHurt", npc->bodyTrans->gameObject());
    // The extra box needs the body collider's layer to fall under the skill's target mask, and a
    // HitboxArea naming npc to be traced to the fighter. Both boxes are then hit, and the query
    // must merge them into one entry.
    extra->layer = npc->bodyCollider->gameObject()->layer;
    extra->AddComponent<engine::BoxCollider2D>()->size = {1.f, 1.f};
    extra->AddComponent<HitboxArea>()->parent = npc;
    BaseSkill* s = MakeSkill(0.f);
    s->StartSkill(player);
    BaseSkill::SkillHitList out;
    EXPECT_EQ(s->QueryHits({2.f, 1.f}, {3.f, 3.f}, 0.f, out), 1);
    EXPECT_EQ(out[0].fighter, npc);
}

TEST_F(SkillBaseTest, HidingTwiceIsHarmlessAndEndsTheStart) {
    Pair();
    BaseSkill* s = MakeSkill(0.f);
    engine::Ref<engine::GameObject> go = s->gameObject();
    s->StartSkill(player);
    s->HideSkill();
    EXPECT_FALSE(s->IsStarted);
    // The object is destroyed only by the step that follows, so the skill can still be read and
    // hidden a second time here.
    s->HideSkill();
    Step(kDt);
    EXPECT_FALSE(go);
}

TEST_F(SkillBaseTest, OnlyTheRunningActivationIsHandedBack) {
    Pair();
    EnterUltimate(player);
    auto* old = MakeSkill<BaseControlSkill>(0.f);
    old->StartSkill(player);
    EXPECT_EQ(old->aIOpponentControl.get(), dynamic_cast<NpcControl*>(npc));
    player->ChangeState(player->idleState.get());
    EnterUltimate(player);  // a later activation
    auto* current = MakeSkill<BaseControlSkill>(0.2f);
    current->StartSkill(player);
    EXPECT_NE(old->skillId, current->skillId);

    // The probe state counts its entries, so the first activation has id 1 and the second id 2. A
    // hand-back carrying 1 reaches the state but does not match 2 and changes nothing; the one
    // carrying 2 sends the player to idle.
    old->HandBackUltimate();
    EXPECT_EQ(player->stateID(), StateID::UltimateSkillStateID);
    current->HandBackUltimate();
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
    current->HandBackUltimate();  // no longer in the ultimate: nothing
    EXPECT_EQ(player->stateID(), StateID::IdleStateID);
}

}  // namespace

namespace {

// The fighters' own hit path, with their real attack and hit states.
class SkillRealHitTest : public FighterTest {
protected:
    // Builds on FighterTest and not on SkillTest, so neither the probe states nor the recording
    // getHit hook are installed. The reset clears hooks that would otherwise stand in for the real
    // hit path.
    void SetUp() override {
        FighterTest::SetUp();
        SkillHooks::Reset();
    }
};

TEST_F(SkillRealHitTest, SkillHitsReachTheVictimAndOnlyTheUltimatesIgnoreItsGuard) {
    const struct {
        const char* what;
        bool ultimate;
        bool blocking;
        bool hurt;
    } cases[] = {
        {"a projectile on an open opponent", false, false, true},
        {"a projectile on a blocking opponent", false, true, false},
        {"an ultimate box on a blocking opponent", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair();
        if (c.blocking) {
            npc->ChangeState(npc->blockState.get());
            npc->SetIsPause(true);  // it keeps its guard up
        }
        const int hp = npc->HP();
        const engine::Vector3 at = npc->transform()->position() + engine::Vector3(0.f, 1.f, 0.f);
        if (c.ultimate) {
            engine::GameObject* go = engine::GameObject::Create("ulti");
            auto* box = go->AddComponent<engine::BoxCollider2D>();
            auto* u = go->AddComponent<UltimateSkillNew>();
            AnimInfo step;
            step.nameAnim = "Hero_Kael_Ulti";
            step.combatType = CombatTypeSkill::Combat;
            CombatValue v;
            v.endTime = 1.f;
            // The fighters stand at -2 and 2, so an offset of 4 puts the box on the opponent.
            v.offsetBox = {4.f, 1.f};
            v.sizeBox = {1.f, 1.f};
            step.listCombatValue = {v};
            u->mListAnimInfo = {step};
            u->boxCollider2D = box;
            u->StartSkill(player);
        } else {
            engine::GameObject* go = engine::GameObject::Create("shot");
            go->transform()->set_position(at);
            go->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
            auto* b = go->AddComponent<NormalBullet>();
            // At speed 0 the shot stays on the opponent where it was placed, so the result does
            // not depend on its flight or on the frame it arrives.
            b->moveSpeed = 0.f;
            b->StartSkill(player);
        }
        Frames(2);
        EXPECT_EQ(npc->HP() < hp, c.hurt) << npc->HP() << " of " << hp;
        // Removed at once and not at the end of a frame, because the next case builds a new pair
        // and must start with full HP and no leftover block or pause.
        for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
    }
}

TEST_F(SkillRealHitTest, TheFightersOwnMoveStatesRunTheAuthoredSkills) {
    const struct {
        const char* what;
        bool ultimate;
    } cases[] = {{"the normal move", false}, {"the ultimate", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pair();
        // As a battle does: the templates are loaded before the states read them.
        ASSERT_TRUE(SkillTemplateLoader::LoadFighterSkills(*player->animInfo, "Hero_Kael").empty());
        player->ultimateSkillState->LoadData();
        player->SetMP(player->maxMP());
        const int hp = npc->HP();
        BasicState* state = c.ultimate ? player->ultimateSkillState.get() : player->normalSkillState.get();
        ASSERT_NE(state, nullptr);
        player->ChangeState(state);
        // Catches a refused entry here. Without it the loop below would run no frame at all, and
        // the check that the move ended would pass for a move that never began.
        ASSERT_EQ(player->currentState, state);
        int frames = 0;
        // The state has to leave by itself; the cap of 400 frames turns a move that hangs into a
        // failed check instead of an endless loop.
        while (frames < 400 && player->currentState == state) {
            Step(kDt);
            ++frames;
        }
        EXPECT_LT(frames, 400) << "the move never ended";
        EXPECT_LT(npc->HP(), hp);
        // Must come before the fighters are destroyed, since it reads the player's animInfo.
        SkillTemplateLoader::UnloadFighterSkills(*player->animInfo);
        for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
    }
}

}  // namespace
