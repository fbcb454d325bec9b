// Two fighters in one frame (animators, physics queries, state machines, the fixed step), with the
// heap allocations of a steady frame counted, and building a fighter from its assets.
#include "bench/AllocationCounter.h"
#include "bench/FighterArena.h"
#include "engine/input/TouchControls.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using Arena = bench::FighterArena;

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

// Two fighters trading combos (see ComboTrade), frames of 0.02 s. Counts the heap allocations per
// frame and the share of frames that make any, with the hits landed per frame.
void BM_TwoFightersTradingCombos(benchmark::State& state) {
    Arena arena;
    BaseCharacter* player = arena.Fighter(FighterAssets::kPlayerRig, 1, -0.8f);
    BaseCharacter* npc = arena.Fighter(FighterAssets::kNpcRig, 2, 0.8f);
    bench::ComboTrade trade(player, npc);
    arena.Fight(player, npc);
    for (int i = 0; i < 600; ++i) {
        trade.Drive();
        Engine::Tick(0.02f);
    }
    trade.Measure(state);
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
