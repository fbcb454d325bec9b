// Every fighter's authored moves against a dummy: the normal move's projectiles and the ultimate
// load, hit, end and hand the fighter back; the templates and the content check agree.
#include "combat/SkillTemplateLoader.h"
#include "combat/PoolManager.h"
#include "combat/NormalBullet.h"
#include "data/CharacterInfo.h"
#include "tests/combat/SkillFixture.h"

#include <filesystem>
#include <set>

namespace {

class AuthoredSkillsTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillTemplateLoader::Register();
    }
    // Every started skill object of the scene.
    static int LiveSkills() {
        int n = 0;
        for (auto* go : engine::GameObject::FindGameObjectsWithTag("Untagged"))
            if (auto* s = go->GetComponent<BaseSkill>(); s && s->IsStarted) ++n;
        for (auto* go : engine::GameObject::FindGameObjectsWithTag(BaseSkill::kSmallSkillTag))
            if (auto* s = go->GetComponent<BaseSkill>(); s && s->IsStarted) ++n;
        return n;
    }
    // The dummy recovers at once.
    void Frame() {
        Step(kDt);
        if (npc->stateID() == StateID::HittedStateID) npc->ChangeState(npc->idleState.get());
    }
};

TEST_F(AuthoredSkillsTest, EveryFightersMovesHitEndAndHandBack) {
    std::set<std::string> seen;
    for (const auto& rec : table->records) {
        const auto names = rec.GetLevelData();
        if (names.empty() || !seen.insert(names.front()).second) continue;
        SCOPED_TRACE(names.front());
        Pair(rec.id, 2);
        CharacterInfo* info = player->animInfo.get();
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(SkillTemplateLoader::LoadFighterSkills(*info, names.front()).empty());

        // The normal move: its projectiles at their times, as the special-move state spawns them.
        hits.clear();
        player->ChangeState(player->normalSkillState.get());
        const auto& move = info->normalMoveData;
        ASSERT_FALSE(move.projectiles.empty());
        size_t next = 0;
        float t = 0.f;
        int frames = 0;
        for (; frames < 400; ++frames) {
            while (next < move.projectiles.size() && t >= move.projectiles[next].timeCreate) {
                BaseSkill* s = player->SpawnProjectile(move.projectiles[next++]);
                ASSERT_NE(s, nullptr);
                s->StartSkill(player);
            }
            Frame();
            t += kDt;
            if (next == move.projectiles.size() && LiveSkills() == 0) break;
        }
        EXPECT_LT(frames, 400) << "the normal move never ended";
        EXPECT_GE(HitsOn(npc), 1) << "the normal move never hit";
        EXPECT_FALSE(player->isBulletReturn);

        // The ultimate: from its template, handed back through the activation id.
        hits.clear();
        player->ChangeState(player->idleState.get());
        auto* tmpl = dynamic_cast<engine::GameObject*>(info->ultiMoveData.get());
        ASSERT_NE(tmpl, nullptr);
        EnterUltimate(player);
        info->ultiMoveData = tmpl;
        BaseSkill* ulti = PoolManager::I()->GetSkill(tmpl->GetComponent<BaseSkill>());
        ASSERT_NE(ulti, nullptr);
        ulti->StartSkill(player);
        frames = FramesUntil([&] {
            Frame();
            return player->stateID() != StateID::UltimateSkillStateID && LiveSkills() == 0;
        }, 600);
        EXPECT_LT(frames, 600) << "the ultimate never ended";
        EXPECT_EQ(player->stateID(), StateID::IdleStateID);
        EXPECT_GE(HitsOn(npc), 1) << "the ultimate never hit";

        SkillTemplateLoader::UnloadFighterSkills(*info);
        for (BaseCharacter* f : {player, npc}) engine::DestroyImmediate(f->gameObject());
        Step(kDt);
    }
}

TEST_F(AuthoredSkillsTest, TheFightersTogetherUseEveryClass) {
    std::set<std::string> classes;
    for (const char* root : {"SkillNormal", "SkillUlti"})
        for (const auto& e : std::filesystem::directory_iterator(engine::Resources::Root() / root)) {
            const std::string path = std::string(root) + "/" + e.path().stem().string();
            const auto* go = engine::Resources::Load<engine::GameObject>(path);
            ASSERT_NE(go, nullptr) << path;
            if (const auto* s = go->GetComponent<BaseSkill>()) classes.insert(std::string(s->TypeName()));
        }
    for (const char* cls : {"NormalSkillNew", "UltimateSkillNew", "FlyUltimateSkillNew", "ThanosUltimateSkillNew",
                            "NormalBullet", "LaserBullet", "NormalBulletWithAnimation", "NormalBulletWithEndForce",
                            "NormalBulletWithHitMissAction", "GroundBombSkill", "MultihitSkill",
                            "UltimateSkillBulletNew", "UltimateSkillBulletWithAnim", "UltimateLaserBulletNew"})
        EXPECT_TRUE(classes.count(cls)) << cls;
    EXPECT_TRUE(SkillTemplateLoader::CheckAllFighters().empty());
}

}  // namespace
