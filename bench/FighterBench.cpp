// Two fighters in one frame (animators, physics queries, state machines, the fixed step), with the
// heap allocations of a steady frame counted, and building a fighter from its assets.
#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/Controller.h"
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
#include <memory>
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
    // Opponents of each other, fighting and unpaused.
    static void Fight(BaseCharacter* player, BaseCharacter* npc) {
        player->SetEnemy(npc);
        npc->SetEnemy(player);
        BattleManager::I()->playerCharacter = player;
        BattleManager::I()->enemyCharacter = npc;
        for (BaseCharacter* f : {player, npc}) {
            f->StartFight();
            f->SetIsPause(false);
        }
    }
};

// Frames of 0.02 s: each has exactly one fixed step. The player walks toward the computer, which
// idles; the walk stops at contact, so the steady frames run the body rays against it.
void BM_TwoFightersOneFrame(benchmark::State& state) {
    Arena arena;
    BaseCharacter* player = arena.Fighter(FighterAssets::kPlayerRig, 1, -3.f);
    BaseCharacter* npc = arena.Fighter(FighterAssets::kNpcRig, 2, 3.f);
    arena.Fight(player, npc);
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

// Two fighters trading combos at arm's length: both press attack every other frame, so their
// chains run, their windows land on each other (hit reactions, knock-back, damage, energy) and the
// steps buffer and chain. They are put back within reach when knock-back parts them and refilled
// before they could die. Frames of 0.02 s. Counts the heap allocations per frame and the share of
// frames that make any (hits spawn their effects and the step-forward task).
void BM_TwoFightersTradingCombos(benchmark::State& state) {
    Arena arena;
    BaseCharacter* player = arena.Fighter(FighterAssets::kPlayerRig, 1, -0.8f);
    BaseCharacter* npc = arena.Fighter(FighterAssets::kNpcRig, 2, 0.8f);
    player->inputCtr = std::make_unique<Controller>();  // both driven here
    arena.Fight(player, npc);
    long long frame = 0;
    long long landed = 0;
    auto drive = [&] {
        const bool press = (frame++ % 2) == 0;
        for (BaseCharacter* f : {player, npc}) {
            f->inputCtr->attack = press;
            if (f->HP() < f->maxHP() / 2) f->SetHP(f->maxHP());
        }
        const float px = player->transform()->position().x;
        const float nx = npc->transform()->position().x;
        if (nx - px > 1.8f || nx - px < 0.5f) {
            player->transform()->set_position({-0.8f, player->transform()->position().y, 0.f});
            npc->transform()->set_position({0.8f, npc->transform()->position().y, 0.f});
        }
    };
    for (int i = 0; i < 600; ++i) {
        drive();
        Engine::Tick(0.02f);
    }
    const int hitsBefore = player->TotalHits + npc->TotalHits;
    const long long before = bench::Allocations();
    long long frames = 0;
    long long allocatingFrames = 0;
    for (auto _ : state) {
        drive();
        const long long at = bench::Allocations();
        Engine::Tick(0.02f);
        if (bench::Allocations() != at) ++allocatingFrames;
        ++frames;
    }
    landed = player->TotalHits + npc->TotalHits - hitsBefore;
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) / n);
    state.counters["allocating_frames"] = benchmark::Counter(static_cast<double>(allocatingFrames) / n);
    state.counters["hits_per_frame"] = benchmark::Counter(static_cast<double>(landed) / n);
    Engine::Reset();
}
BENCHMARK(BM_TwoFightersTradingCombos)->Repetitions(5)->ReportAggregatesOnly(true);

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
