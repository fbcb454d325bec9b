// The player record of a late-game player with every list full, over the packaged tables: every
// fighter owned with every skin, adverts counted toward each, hundreds of shown popups and trial
// levels, the whole bracket, every card and pair paid for, every claim taken. Targets: the load
// (SetData plus OnAllDataLoaded) under 2 ms; GetData under 1 ms (shown alone and with the text the
// save system writes from it).
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigFighter.h"
#include "data/ConfigPackMerge.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "state/GameData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Stops the process when a table does not load, so a figure is never taken over a partly filled
// set of tables. The pointer is handed on as loaded, and nothing here frees it.
template <typename T>
T* Table(const char* path) {
    T* t = DataAssets::Load<T>(path);
    if (!t) std::abort();
    return t;
}

// The static's initialiser runs once per process, on the first call, so the benchmarks here share
// one GameData and whatever the last of them left in it. The engine is reset only inside that
// initialiser. Another reset later in the process would pull the object out from under the kept
// pointer.
GameData* Setup() {
    static GameData* data = [] {
        // The log stays off from here on; no benchmark in this file turns it back on.
        engine::Debug::SetLevel(engine::LogLevel::Off);
        engine::Engine::Reset();
        // The loaders must be registered before the first Table call, and the tables are in place
        // before the GameData component is added.
        DataAssets::RegisterLoaders();
        ConfigDataManager::configFighter = Table<ConfigFighter>("DataTable/ConfigFighter");
        ConfigDataManager::configCharacterForMerge = Table<ConfigCharacterForMerge>("DataTable/ConfigCharacterForMerge");
        // The path differs from the type name here: the season table lies under ConfigBattlePass,
        // apart from ConfigBattlePassNew on the next line.
        ConfigDataManager::configEventSeason = Table<ConfigEventSeason>("DataTable/ConfigBattlePass");
        ConfigDataManager::configBattlePassNew = Table<ConfigBattlePassNew>("DataTable/ConfigBattlePassNew");
        ConfigDataManager::configPackMerge = Table<ConfigPackMerge>("DataTable/ConfigPackMerge");
        ConfigDataManager::configEventChristmasEndless =
            Table<ConfigEventChristmasEndless>("DataTable/ConfigEventChristmasEndless");
        ConfigDataManager::configCustomBoss = Table<ConfigCustomBoss>("DataTable/ConfigCustomBoss");
        return engine::GameObject::Create("GameData")->AddComponent<GameData>();
    }();
    return data;
}

// The stored text of the late-game record.
const std::string& LateGameText() {
    // Built once, by whichever benchmark asks first, and always outside a timed loop. Building it
    // fills the shared GameData, so a benchmark that needs a known record calls SetData with this
    // text afterwards.
    static const std::string text = [] {
        GameData& d = *Setup();
        d.SetData("");
        for (const auto& r : ConfigDataManager::configFighter->records) {
            d.UnlockFighter(r.id, 0, "Use Cash", true);
            // Skins are addressed by their position in skinItems, so a fighter with 4 of them gets
            // 0 to 3.
            for (int s = 0; s < static_cast<int>(r.skinItems.size()); ++s) d.UnlockSkin(r.id, s, "test", true);
            for (int i = 0; i < 10; ++i) d.AddAdsUnlockFighterProgress(r.id, 0, "bench", false);
            d.SetIsTryHeroNew(r.id, true);
        }
        const int n = d.LenghtListHeroForMerge();
        for (int a = 0; a < n; ++a) {
            d.SetPriceSpendUnlockHeroForMerge(a, 5000);
            d.SetCharacterHasShowNewIcon(a, true);
            // Each card is paired with each card, itself included, so the prices grow with the
            // square of the list: 20 cards would make 400 calls here, priced 100 to 119 within
            // each row.
            for (int b = 0; b < n; ++b) d.SetPriceSpendUnlockHeroBForMerge(a, b, 100 + b);
        }
        for (int level = 0; level < 400; ++level) {
            // Progress is overwritten on each pass and ends at 399, while the popup call below is
            // given a different level each time.
            d.SetStoryModeProgress(level);
            (void)d.GetBossEventProgress(level);
            // This setter takes no level. The level reaches the boss event only through the getter
            // just above, whose result is dropped, so the two calls belong together in this order.
            d.SetBossEventProgress();
            d.SetHeroesPackProgress();
            d.SetHasShowTryHeroNewPopup(level);
            d.AddMatchCount(GameMode::VERSUS);
            d.WinBattle(GameMode::VERSUS);
        }
        for (int i = 0; i < 50; ++i) {
            d.PurchasePackage("pack_" + std::to_string(i));
            d.SetListIndexCharacterChangeReward(i);
        }
        for (int i = 0; i < 40; ++i) {
            d.SetEventSeasonReward(EventGroupType::Candy, i);
            d.SetEventSeasonReward(EventGroupType::Ads, i);
            d.SetClaimRewardFreeBattlePassNew(i);
            d.SetClaimRewardVipBattlePassNew(i);
            d.SetSpendChristmasEndless(i, 40);
            d.AddAmountSpendToUsePackMerge(i);
        }
        // The reset comes before the slots are written, so it cannot undo them.
        d.ResetTournamentStage();
        for (int stage = 0; stage < 3; ++stage) {
            std::vector<TournamentCharInfo> slots;
            // Slot 0 alone gets true. The numbers run from 1 to 8 and the two fractions rise with
            // the slot: slot 7 gets 0.15 * 7 = 1.05 and 0.05 * 7 = 0.35.
            for (int i = 0; i < 8; ++i) slots.emplace_back(i == 0, i + 1, 1, 0.15f * i, 0.05f * i);
            d.SetTournamentCharList(stage, slots);
        }
        d.SetTournamentCharStatus(true);
        d.AddSoftCurrency(987654, "bench");
        d.AddEventCurrency(3000, "bench");
        d.ResetDateStartTournament();
        return engine::DumpJson(d.GetData());
    }();
    return text;
}

// Each pass loads over the record the pass before it left, so this times a reload into a full
// object, not a first load into a new one.
void BM_GameDataSetDataAndOnAllDataLoaded(benchmark::State& state) {
    GameData& d = *Setup();
    const std::string& text = LateGameText();
    for (auto _ : state) {
        d.SetData(text);
        d.OnAllDataLoaded();
        benchmark::DoNotOptimize(d.Record().SoftCurrency);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_GameDataSetDataAndOnAllDataLoaded)->Unit(benchmark::kMicrosecond);

void BM_GameDataGetData(benchmark::State& state) {
    GameData& d = *Setup();
    // Loads the full record before timing; without it the result would depend on which benchmarks
    // ran earlier or were filtered out.
    d.SetData(LateGameText());
    for (auto _ : state) {
        // The value dies at the end of each pass, so freeing the JSON tree is part of the measured
        // time.
        engine::Json j = d.GetData();
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_GameDataGetData)->Unit(benchmark::kMicrosecond);

// The time above BM_GameDataGetData is roughly what DumpJson costs.
void BM_GameDataGetDataAsText(benchmark::State& state) {
    GameData& d = *Setup();
    d.SetData(LateGameText());
    for (auto _ : state) {
        std::string text = engine::DumpJson(d.GetData());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_GameDataGetDataAsText)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The parts of the load: the JSON parse alone, and the parse with the read into the record.
void BM_GameDataParseOnly(benchmark::State& state) {
    const std::string& text = LateGameText();
    for (auto _ : state) {
        auto j = engine::ParseJson(text);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_GameDataParseOnly)->Unit(benchmark::kMicrosecond);

void BM_GameDataParseAndRead(benchmark::State& state) {
    const std::string& text = LateGameText();
    for (auto _ : state) {
        // A new record each pass makes the lists grow from empty, and its construction and
        // destruction are timed too. Subtracting BM_GameDataParseOnly leaves about the cost of
        // FromJson with those.
        GameData::SaveGameData record;
        auto j = engine::ParseJson(text);
        engine::FromJson(*j, record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_GameDataParseAndRead)->Unit(benchmark::kMicrosecond);

}  // namespace
