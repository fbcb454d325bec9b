// Skills in a frame: two fighters with three live projectiles and a beam, alone and while the
// fighters trade combos, with the heap allocations of a steady frame counted; and loading every
// fighter's skill templates.
#include "bench/AllocationCounter.h"
#include "bench/FighterArena.h"
#include "combat/LaserBullet.h"
#include "combat/NormalBullet.h"

#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace engine;
using SkillArena = bench::FighterArena;

// Three slow shots above the fighters, testing hits every frame, and a beam that follows the
// opponent at a fixed length. Returns the beam.
LaserBullet* ShotsAndABeam(SkillArena& arena, BaseCharacter* player, BaseCharacter* npc) {
    for (int k = 0; k < 3; ++k) {
        auto* b = arena.Skill<NormalBullet>(Vector3(-2.f + static_cast<float>(k), 8.f, 0.f), Vector2(0.5f, 0.5f));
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
    return laser;
}

// Frames of 0.02 s with one fixed step each. The shots fly slowly above the fighters, testing
// hits every frame; the beam follows the opponent at a fixed length.
void BM_TwoFightersThreeShotsAndABeam(benchmark::State& state) {
    SkillArena arena;
    BaseCharacter* player = arena.Fighter(FighterAssets::kPlayerRig, 1, -3.f);
    BaseCharacter* npc = arena.Fighter(FighterAssets::kNpcRig, 2, 3.f);
    arena.Fight(player, npc);
    for (int i = 0; i < 100; ++i) Engine::Tick(0.02f);
    LaserBullet* laser = ShotsAndABeam(arena, player, npc);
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

// The whole fight frame: the two fighters trade combos (see ComboTrade) while the three shots and
// the beam are in flight. Frames of 0.02 s over thousands of frames, hit frames and combo
// finishers included; counts the heap allocations per frame, the share of frames making any and
// the hits landed per frame.
void BM_TradingCombosWithThreeShotsAndABeam(benchmark::State& state) {
    SkillArena arena;
    BaseCharacter* player = arena.Fighter(FighterAssets::kPlayerRig, 1, -0.8f);
    BaseCharacter* npc = arena.Fighter(FighterAssets::kNpcRig, 2, 0.8f);
    bench::ComboTrade trade(player, npc);
    arena.Fight(player, npc);
    for (int i = 0; i < 100; ++i) {
        trade.Drive();
        Engine::Tick(0.02f);
    }
    LaserBullet* laser = ShotsAndABeam(arena, player, npc);
    for (int i = 0; i < 600; ++i) {  // past the first of every hit, effect and sound: steady
        trade.Drive();
        Engine::Tick(0.02f);
    }
    trade.Measure(state);
    state.counters["beam_live"] = laser->IsStarted ? 1 : 0;
    Engine::Reset();
}
BENCHMARK(BM_TradingCombosWithThreeShotsAndABeam)->Repetitions(5)->ReportAggregatesOnly(true);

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
