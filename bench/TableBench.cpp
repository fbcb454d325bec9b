// Start-up table load: the 27 start-up tables and every fighter's CharacterInfo and CharacterPower,
// read from resources/ with an empty asset cache each time. Target: under 30 ms.
#include "data/CharacterInfo.h"
#include "data/CharacterPower.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <set>

static void BM_LoadStartupTablesAndFighterAssets(benchmark::State& state) {
    engine::Debug::SetLevel(engine::LogLevel::Off);
    DataAssets::RegisterLoaders();
    size_t loaded = 0;
    for (auto _ : state) {
        engine::Resources::UnloadAll();
        loaded = 0;
        for (const auto& path : ConfigDataManager::StartupTables())
            loaded += engine::Resources::Load<engine::Object>(path) != nullptr;
        const auto* fighters = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
        if (!fighters) {
            state.SkipWithError("the fighter table does not load");
            break;
        }
        std::set<std::string> assets;
        for (const auto& f : fighters->records) assets.insert(f.GetLevelData().front());
        for (const auto& a : assets) {
            loaded += DataAssets::Load<CharacterInfo>("CharacterInfo/" + a) != nullptr;
            loaded += DataAssets::Load<CharacterPower>("CharacterPower/" + a) != nullptr;
        }
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["assets"] = static_cast<double>(loaded);
}
BENCHMARK(BM_LoadStartupTablesAndFighterAssets)->Unit(benchmark::kMillisecond);

// The table loader's start-up load as the boot runs it: the 27 tables in order, the working copies
// of the fighter and card-group tables with their derived stats. Cold: from an empty asset cache
// (target: well inside the 40 ms cold boot). Cached: every asset already loaded, the loader's own
// share (copies, stats, lists).
static void BM_ConfigDataManagerInit(benchmark::State& state, bool cold) {
    engine::Debug::SetLevel(engine::LogLevel::Off);
    DataAssets::RegisterLoaders();
    bool done = false;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();  // forgets the loaded tables
        if (cold) engine::Resources::UnloadAll();
        done = false;
        state.ResumeTiming();
        ConfigDataManager::I()->Init([&done] { done = true; });
        if (!done) {
            state.SkipWithError("the packaged tables do not load");
            break;
        }
    }
    state.counters["fighters"] = ConfigDataManager::configFighter
                                     ? static_cast<double>(ConfigDataManager::configFighter->records.size())
                                     : 0.0;
}
BENCHMARK_CAPTURE(BM_ConfigDataManagerInit, Cold, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConfigDataManagerInit, Cached, false)->Unit(benchmark::kMicrosecond);
