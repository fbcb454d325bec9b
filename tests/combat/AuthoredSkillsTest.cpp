// Every fighter's authored moves against a dummy, from either side: the combo steps, the normal
// move's projectiles, a boss's extra moves and the ultimate load, hit, end and hand the fighter
// back; the templates and the content check agree.
#include "combat/SkillTemplateLoader.h"
#include "combat/PoolManager.h"
#include "combat/NormalBullet.h"
#include "data/CharacterInfo.h"
#include "data/ConfigFighter.h"
#include "data/CustomNormalSkillBoss.h"
#include "tests/combat/FighterHitFixture.h"
#include "tests/combat/SkillFixture.h"

#include <filesystem>
#include <set>
#include <utility>

namespace {

// Runs authored moves on the skill fixture with a dummy that leaves its hit state at the end of
// the frame, so the next hit of a multi-hit move meets an idle opponent again.
class AuthoredSkillsTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillTemplateLoader::Register();
    }
    // Every started skill object of the scene.
    static int LiveSkills() {
        // Looks under two tags, since small skills carry their own. Objects that have a skill but
        // were not started, such as ones waiting in a pool, do not count, so zero means that
        // nothing launched is still running.
        int n = 0;
        for (auto* go : engine::GameObject::FindGameObjectsWithTag("Untagged"))
            if (auto* s = go->GetComponent<BaseSkill>(); s && s->IsStarted) ++n;
        for (auto* go : engine::GameObject::FindGameObjectsWithTag(BaseSkill::kSmallSkillTag))
            if (auto* s = go->GetComponent<BaseSkill>(); s && s->IsStarted) ++n;
        return n;
    }
    // The dummy recovers at once.
    void Frame() {
        // The step comes first, so a hit taken in this frame is registered and counted before the
        // dummy is put back to idle.
        Step(kDt);
        if (npc->stateID() == StateID::HittedStateID) npc->ChangeState(npc->idleState.get());
    }
};

// Runs each distinctly named fighter twice, once from each side, through load, pool filling,
// moves, ultimate and release. Everything loaded for one side is given back before the next
// begins.
TEST_F(AuthoredSkillsTest, EveryFightersMovesHitEndAndHandBackFromEitherSide) {
    std::set<std::string> seen;
    for (const auto& rec : table->records) {
        const auto names = rec.GetLevelData();
        // Records are told apart by their first level name. One without level data has no name to
        // load by, and one whose name was already seen would repeat the same moves.
        if (names.empty() || !seen.insert(names.front()).second) continue;
        for (const float side : {-2.f, 2.f}) {
            SCOPED_TRACE(names.front() + (side < 0.f ? " from the left" : " from the right"));
            Pair(rec.id, 2, side);
            // The side decides the facing: -2 has to leave the player facing right and 2 facing
            // left. The moves would otherwise be tried from one direction only.
            ASSERT_EQ(player->isFacingRight, side < 0.f);
            CharacterInfo* info = player->animInfo.get();
            ASSERT_NE(info, nullptr);
            CustomNormalSkillBoss* extra = SkillTemplateLoader::ExtraMovesOf(rec);
            // Checked both ways: a boss without extra moves fails, and so does an ordinary fighter
            // that has some.
            EXPECT_EQ(extra != nullptr, rec.isBoss);
            EXPECT_TRUE(SkillTemplateLoader::LoadFighterSkills(*info, names.front(), {}, extra).empty());
            // The battle fills the fighter's pools before the fight.
            PoolManager::I()->CacheCharacterData(player);

            // The normal move and a boss's extra moves: their projectiles at their times, on the
            // fighter the move names, as the special-move state spawns them.
            std::vector<const SpecialAtkData*> moves{&info->normalMoveData};
            // The list holds pointers into the fighter's info and the boss's extra moves, so
            // neither may be unloaded until the loop is over. Index 0 is the normal move and index
            // k is extra move k - 1.
            if (extra)
                for (const auto& m : extra->listNormalSkillAdded) moves.push_back(&m);
            for (size_t k = 0; k < moves.size(); ++k) {
                SCOPED_TRACE(k == 0 ? std::string("the normal move") : "extra move " + std::to_string(k - 1));
                const SpecialAtkData& move = *moves[k];
                hits.clear();
                player->ChangeState(player->normalSkillState.get());
                // A move with no projectiles would meet the end condition on its first frame and
                // look like a miss, so it is stopped here.
                ASSERT_FALSE(move.projectiles.empty());
                // Only the place of spawning changes with the flag. The projectile is started with
                // the player as its owner in both cases.
                BaseCharacter* on = move.isSpawnBulletInP2 ? npc : player;
                size_t next = 0;
                float t = 0.f;
                int frames = 0;
                for (; frames < 400; ++frames) {
                    // A loop and not a single test, so projectiles sharing a time, or falling
                    // within one frame, all spawn together; a time of 0 spawns before the first
                    // step. They go out in list order, so a later entry with an earlier time waits
                    // for those before it.
                    while (next < move.projectiles.size() && t >= move.projectiles[next].timeCreate) {
                        BaseSkill* s = on->SpawnProjectile(move.projectiles[next++]);
                        ASSERT_NE(s, nullptr) << "projectile " << next - 1 << " did not spawn";
                        s->StartSkill(player);
                    }
                    Frame();
                    t += kDt;
                    // Both halves are needed: between two projectiles nothing may be alive
                    // although the move has more to launch.
                    if (next == move.projectiles.size() && LiveSkills() == 0) break;
                }
                EXPECT_LT(frames, 400) << "the move never ended";
                // These boss moves do not land on a standing dummy yet (a flurry and a blink driven
                // by scripts, a barrage, and an area spawned beside the opponent); listed so that
                // any other miss, or one of these starting to land, shows.
                static const std::set<std::pair<std::string, size_t>> kNotLandingYet = {
                    {"Boss_Ashmire", 4}, {"Boss_Drekka", 4}, {"Boss_Krovax", 4}, {"Boss_Vhalor", 4}, {"Boss_Skarn", 3}};
                // The number in the list is k, one more than the number in the trace:
                // {"Boss_Skarn", 3} is reported as "extra move 2". A listed move must score no hit
                // at all, and an unlisted one at least one.
                if (kNotLandingYet.count({names.front(), k})) EXPECT_EQ(HitsOn(npc), 0) << "the move now lands";
                else EXPECT_GE(HitsOn(npc), 1) << "the move never hit";
                // The flag has to be down once the move is over, or it would carry into the next
                // one.
                EXPECT_FALSE(player->isBulletReturn);
                player->ChangeState(player->idleState.get());
            }

            // The ultimate: from its template, handed back through the activation id.
            hits.clear();
            // The field holds a more general type, so the cast also proves that the loader put a
            // game object template there.
            auto* tmpl = dynamic_cast<engine::GameObject*>(info->ultiMoveData.get());
            ASSERT_NE(tmpl, nullptr);
            EnterUltimate(player);
            // Put back after entering the state, so that the fighter holds the authored template
            // when the skill starts, whatever the fixture's entry left in the field.
            info->ultiMoveData = tmpl;
            BaseSkill* ulti = PoolManager::I()->GetSkill(tmpl->GetComponent<BaseSkill>());
            ASSERT_NE(ulti, nullptr);
            ulti->StartSkill(player);
            // The condition advances the world itself through Frame, so the dummy recovers between
            // hits here too. A result of 600 means the limit ran out, either because the state was
            // never left or because a skill object stayed alive.
            const int frames = FramesUntil([&] {
                Frame();
                return player->stateID() != StateID::UltimateSkillStateID && LiveSkills() == 0;
            }, 600);
            EXPECT_LT(frames, 600) << "the ultimate never ended";
            EXPECT_EQ(player->stateID(), StateID::IdleStateID);
            EXPECT_GE(HitsOn(npc), 1) << "the ultimate never hit";

            // Both releases use the fighter or its info, so they come before the fighters are
            // destroyed. The extra frame then lets the scene settle before the next pair is made.
            SkillTemplateLoader::UnloadFighterSkills(*info, extra);
            PoolManager::I()->FreeCharacterData(player);
            for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
            Step(kDt);
        }
    }
}

// Loads the templates of both folders by path and collects the class names found, so a class that
// no authored file uses any more shows up as missing.
TEST_F(AuthoredSkillsTest, TheFightersTogetherUseEveryClass) {
    std::set<std::string> classes;
    for (const char* root : {"SkillNormal", "SkillUlti"})
        for (const auto& e : std::filesystem::directory_iterator(engine::Resources::Root() / root)) {
            const std::string path = std::string(root) + "/" + e.path().stem().string();
            const auto* go = engine::Resources::Load<engine::GameObject>(path);
            ASSERT_NE(go, nullptr) << path;
            // A template without a skill component still has to load, but adds no class to the
            // set.
            if (const auto* s = go->GetComponent<BaseSkill>()) classes.insert(std::string(s->TypeName()));
        }
    for (const char* cls : {"NormalSkillNew", "UltimateSkillNew", "FlyUltimateSkillNew", "ThanosUltimateSkillNew",
                            "NormalBullet", "LaserBullet", "NormalBulletWithAnimation", "NormalBulletWithEndForce",
                            "NormalBulletWithHitMissAction", "GroundBombSkill", "MultihitSkill",
                            "UltimateSkillBulletNew", "UltimateSkillBulletWithAnim", "UltimateLaserBulletNew"})
        EXPECT_TRUE(classes.count(cls)) << cls;
    EXPECT_TRUE(SkillTemplateLoader::CheckAllFighters().empty());
}

// The real attack states, for the combo steps.
class AuthoredComboTest : public FighterHitTest {
protected:
    void SetUp() override {
        FighterHitTest::SetUp();
        SkillTemplateLoader::Register();
    }
};

// Tries each step of each combo chain alone, at close range: the fighters stand at -0.7 and 0.7,
// 1.4 apart, with the sides swapped on the second pass.
TEST_F(AuthoredComboTest, EveryComboStepLandsFromEitherSide) {
    std::set<std::string> seen;
    for (const auto& rec : table->records) {
        const auto names = rec.GetLevelData();
        if (names.empty() || !seen.insert(names.front()).second) continue;
        for (const float side : {-0.7f, 0.7f}) {
            SCOPED_TRACE(names.front() + (side < 0.f ? " from the left" : " from the right"));
            Pair(rec.id, 2, side);
            // Without this a fighter with no chains would skip both loops and pass untested.
            ASSERT_FALSE(player->atkComboState.empty());
            for (size_t c = 0; c < player->atkComboState.size(); ++c)
                for (size_t k = 0; k < player->atkComboState[c].size(); ++k) {
                    SCOPED_TRACE("chain " + std::to_string(c) + " step " + std::to_string(k));
                    // Each step from the same stand, at a fresh dummy.
                    player->transform()->set_position({side, 0.f, 0.f});
                    npc->transform()->set_position({-side, 0.f, 0.f});
                    // Health and state are put back before each step, so damage or a hit state
                    // left by the previous step cannot count as this one landing.
                    for (BaseCharacter* f : {player, npc}) {
                        f->SetHP(f->maxHP());
                        f->ChangeState(f->idleState.get());
                    }
                    Frames(1);
                    // Read after the settling frame, as the mark against which a loss of health is
                    // measured.
                    const int hp = npc->HP();
                    BasicState* step = player->atkComboState[c][k].get();
                    // The chain is chosen before the state is entered, so the step starts under
                    // its own chain's index.
                    player->SetIndexAtkCombo(static_cast<int>(c));
                    player->ChangeState(step);
                    bool landed = false;
                    // Watches only while this very step is the current state, for 150 frames at
                    // most. Once the fighter moves on, hits from a following step are not credited
                    // to it.
                    for (int n = 0; n < 150 && player->currentState == step; ++n) {
                        Frames(1);
                        // Either sign is enough, and the result sticks: a dummy that is struck and
                        // recovers before the step ends still counts as hit.
                        landed |= npc->HP() < hp || npc->stateID() == StateID::HittedStateID;
                    }
                    EXPECT_TRUE(landed) << "the step never hit";
                }
            for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
            Frames(1);
        }
    }
}

}  // namespace
