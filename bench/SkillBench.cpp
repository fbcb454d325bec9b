// Skills in a frame: two fighters with three live projectiles and a beam, with the heap
// allocations of a steady frame counted; and loading every fighter's skill templates.
#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/FighterAssets.h"
#include "combat/LaserBullet.h"
#include "combat/NormalBullet.h"
#include "combat/PoolManager.h"
#include "combat/SkillTemplateLoader.h"
#include "data/CharacterInfo.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace engine;

struct SkillArena {
    const ConfigFighter* table = nullptr;
    std::vector<std::unique_ptr<GameObject>> templates;
    SkillArena() {
        Engine::Reset();
        Debug::SetLevel(LogLevel::Off);
        Resources::Reset();
        DataAssets::RegisterLoaders();
        FighterAssets::Register();
        SkillTemplateLoader::Register();
        Time::SetFixedDeltaTime(0.02f);
        table = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
        GameObject* floor = GameObject::Create("bottom");
        floor->layer = FighterAssets::kLayerMap;
        floor->transform()->localPosition = Vector3(0.f, -0.5f, 0.f);
        floor->AddComponent<BoxCollider2D>()->size = Vector2(40.f, 1.f);
        BattleManager::I()->GameInputController = GameObject::Create("GameInputController");
    }
    BaseCharacter* Fighter(const char* rig, int id, float x) {
        GameObject* go = Instantiate(Resources::Load<GameObject>(rig));
        go->transform()->localPosition = Vector3(x, 0.f, 0.f);
        auto* f = go->GetComponent<BaseCharacter>();
        ConfigFighterRecord r = *table->GetRecord(id);
        r.UpdateStat();
        const std::string asset = r.GetLevelData().front();
        f->InitFighter(r, DataAssets::Load<CharacterInfo>("CharacterInfo/" + asset),
                       DataAssets::Load<CharacterPower>("CharacterPower/" + asset), 0);
        PoolManager::I()->CacheCharacterData(f);
        return f;
    }
    template <typename T>
    T* Skill(Vector3 at, Vector2 size) {
        templates.push_back(GameObject::CreateDetached("shot"));
        GameObject* tmpl = templates.back().get();
        tmpl->AddComponent<BoxCollider2D>()->size = size;
        T* t = tmpl->AddComponent<T>();
        T* copy = Instantiate(t);
        copy->transform()->set_position(at);
        return copy;
    }
};

// Frames of 0.02 s with one fixed step each. The shots fly slowly above the fighters, testing
// hits every frame; the beam follows the opponent at a fixed length.
void BM_TwoFightersThreeShotsAndABeam(benchmark::State& state) {
    SkillArena arena;
    BaseCharacter* player = arena.Fighter(FighterAssets::kPlayerRig, 1, -3.f);
    BaseCharacter* npc = arena.Fighter(FighterAssets::kNpcRig, 2, 3.f);
    player->SetEnemy(npc);
    npc->SetEnemy(player);
    BattleManager::I()->playerCharacter = player;
    BattleManager::I()->enemyCharacter = npc;
    for (BaseCharacter* f : {player, npc}) {
        f->StartFight();
        f->SetIsPause(false);
    }
    for (int i = 0; i < 100; ++i) Engine::Tick(0.02f);
    for (int k = 0; k < 3; ++k) {
        auto* b = arena.Skill<NormalBullet>(Vector3(-2.f + k, 8.f, 0.f), Vector2(0.5f, 0.5f));
        b->moveSpeed = 0.001f;
        b->StartSkill(k == 1 ? npc : player);
    }
    auto* laser = arena.Skill<LaserBullet>(Vector3(-3.f, 8.f, 0.f), Vector2(1.f, 0.3f));
    laser->LaserType = LaserBulletType::Target;
    laser->bulletHitType = BulletHitType::Multip_hit;
    laser->maxHitNum = 3;
    laser->durationCheckHit = 1e4f;
    laser->moveSpeed = 0.f;
    laser->StartSkill(player);
    for (int i = 0; i < 300; ++i) Engine::Tick(0.02f);  // steady
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        Engine::Tick(0.02f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames ? frames : 1));
    state.counters["live"] = laser->IsStarted ? 1 : 0;
    Engine::Reset();
}
BENCHMARK(BM_TwoFightersThreeShotsAndABeam)->Repetitions(5)->ReportAggregatesOnly(true);

// Loading the normal-move and ultimate templates of every fighter (the fighter assets already
// loaded, the template cache emptied first).
void BM_LoadEveryFightersSkills(benchmark::State& state) {
    SkillArena arena;
    std::vector<std::string> assets;
    std::set<std::string> seen;
    for (const auto& r : arena.table->records)
        if (!r.GetLevelData().empty() && seen.insert(r.GetLevelData().front()).second) assets.push_back(r.GetLevelData().front());
    size_t problems = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Resources::UnloadAll();
        std::vector<CharacterInfo*> infos;
        for (const auto& a : assets) infos.push_back(DataAssets::Load<CharacterInfo>("CharacterInfo/" + a));
        state.ResumeTiming();
        for (size_t i = 0; i < assets.size(); ++i) problems += SkillTemplateLoader::LoadFighterSkills(*infos[i], assets[i]).size();
    }
    state.counters["fighters"] = static_cast<double>(assets.size());
    state.counters["problems"] = static_cast<double>(problems);
    Engine::Reset();
}
BENCHMARK(BM_LoadEveryFightersSkills)->Unit(benchmark::kMillisecond);

}  // namespace
