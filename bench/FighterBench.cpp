// Two fighters in one frame (animators, physics queries, state machines, the fixed step), with the
// heap allocations of a steady frame counted, and building a fighter from its assets.
#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/FighterAssets.h"
#include "combat/PoolManager.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>


namespace {

using namespace engine;

void Box(const char* name, int layer, Vector2 c, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->localPosition = Vector3(c, 0.f);
    go->AddComponent<BoxCollider2D>()->size = size;
}

struct Arena {
    const ConfigFighter* table = nullptr;
    Arena() {
        Engine::Reset();
        Debug::SetLevel(LogLevel::Off);
        Resources::Reset();
        DataAssets::RegisterLoaders();
        FighterAssets::Register();
        Time::SetFixedDeltaTime(0.02f);
        table = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
        Box("bottom", FighterAssets::kLayerMap, {0.f, -0.5f}, {40.f, 1.f});
        Box("left", FighterAssets::kLayerWall, {-10.5f, 5.f}, {1.f, 20.f});
        Box("right", FighterAssets::kLayerWall, {10.5f, 5.f}, {1.f, 20.f});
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
};

// Frames of 0.02 s: each has exactly one fixed step. The player walks toward the computer, which
// idles; the walk stops at contact, so the steady frames run the body rays against it.
void BM_TwoFightersOneFrame(benchmark::State& state) {
    Arena arena;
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
    TouchControls::SetAxis("Horizontal", 1.f);
    for (int i = 0; i < 600; ++i) Engine::Tick(0.02f);  // past the first sounds and clips: steady
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        Engine::Tick(0.02f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames ? frames : 1));
    Engine::Reset();
}
BENCHMARK(BM_TwoFightersOneFrame);

// Building a fighter from its assets (rig, model, sounds, states, pools), assets already loaded.
void BM_CreateFighter(benchmark::State& state) {
    Arena arena;
    arena.Fighter(FighterAssets::kNpcRig, 26, 0.f);  // loads the assets once
    for (auto _ : state) {
        BaseCharacter* f = arena.Fighter(FighterAssets::kNpcRig, 26, 0.f);
        state.PauseTiming();
        PoolManager::I()->FreeCharacterData(f);
        DestroyImmediate(f->gameObject());
        state.ResumeTiming();
    }
    Engine::Reset();
}
BENCHMARK(BM_CreateFighter)->Unit(benchmark::kMicrosecond);

}  // namespace
