// Opening each live popup once it is built (its cells made when its template was first copied):
// the push with its Init, then the close back to the cache, on the packaged tables.
#include "data/BattlePassNewInfor.h"
#include "data/CashOfferConfig.h"
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigDailyReward.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigFighter.h"
#include "data/ConfigMergeHeroes.h"
#include "data/ConfigTryHeroNew.h"
#include "data/DataAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayer.h"
#include "features/DataForSetRewardInEventRewardPopup.h"
#include "features/LivePopups.h"
#include "foundation/CanvasManager.h"
#include "foundation/TimeServer.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace engine;
using KivFramework::UI::BaseUIMenu;
using KivFramework::UI::CanvasManager;
using KivFramework::UI::InitParams;

namespace {

// Built at the top of each run of BM_OpenLivePopup and torn down at its end, so no popup inherits
// screens or player data from the one measured before. All of this lies outside the timed loop.
struct Fixture {
    Fixture() {
        Engine::Reset();
        using namespace std::chrono;
        // Pins the clock to a fixed noon, so content that depends on the day is the same on each
        // machine and run. It is set before the tables and components exist, so they start out on
        // this time.
        Clock::SetUtcNow(Clock::TimePoint(sys_days(year(2026) / 12 / 20) + hours(12)), false);
        DataAssets::RegisterLoaders();
        ConfigDataManager::configDailyReward = DataAssets::Load<ConfigDailyReward>("DataTable/ConfigDailyReward");
        ConfigDataManager::configDailyRewardNew = DataAssets::Load<ConfigDailyReward>("DataTable/ConfigDailyRewardNew");
        ConfigDataManager::configFighter = DataAssets::Load<ConfigFighter>("DataTable/ConfigFighter");
        ConfigDataManager::configBattlePassNew = DataAssets::Load<ConfigBattlePassNew>("DataTable/ConfigBattlePassNew");
        ConfigDataManager::configEventChristmasEndless =
            DataAssets::Load<ConfigEventChristmasEndless>("DataTable/ConfigEventChristmasEndless");
        ConfigDataManager::configTryHeroNew = DataAssets::Load<ConfigTryHeroNew>("DataTable/ConfigTryHeroNew");
        ConfigDataManager::configMergeHeroes = DataAssets::Load<ConfigMergeHeroes>("DataTable/ConfigMergeHeroes");
        ConfigDataManager::configCashOffer = DataAssets::Load<CashOfferConfig>("DataTable/CashOfferConfig");
        GameObject* canvas = ui::CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasManager>();
        GameObject::Create("TimeServer")->AddComponent<KivFramework::TimeServer>();
        GameObject::Create("GlobalInfo")->AddComponent<GlobalInfo>();
        GameData* data = GameObject::Create("GameData")->AddComponent<GameData>();
        data->SetData("");
        // Added after SetData, so the amount goes on top of the record just set.
        data->AddEventCurrency(20, "bench");
        LivePopups::RegisterPrefabs();
    }
    ~Fixture() {
        Engine::Reset();
        // The clock is process-wide. Left pinned, it would carry into later benchmarks, and it is
        // released only once the engine's objects are gone.
        Clock::UseSystemClock();
    }
};

// Two popups need arguments for Init: one a list of two rewards, at indices 0 and 1 of the same
// group, the other a single 0. The rest are pushed with none.
InitParams ParamsOf(const std::string& id) {
    if (id == GlobalInfo::UIEventRewardPopup)
        return {std::vector<DataForSetRewardInEventRewardPopup>{
            {0, RewardData(RewardType::ZENIE, 100), "", EventGroupType::Candy},
            {1, RewardData(RewardType::HPBOOST, 1), "", EventGroupType::Candy}}};
    if (id == GlobalInfo::UITryNewHeroPopup) return {0};
    return {};
}

void BM_OpenLivePopup(benchmark::State& state, std::string id) {
    Fixture f;
    const InitParams params = ParamsOf(id);
    // The first push copies the template and builds the cells.
    BaseUIMenu* screen = CanvasManager::Push(id, params);
    // A missing template is reported against this popup alone, and the other registered ones still
    // run.
    if (!screen) {
        state.SkipWithError(("no template for " + id).c_str());
        return;
    }
    // Closes the warm-up copy, so the first timed push finds the popup closed and cached, just as
    // later ones do.
    CanvasManager::PopSelf(screen);
    for (auto _ : state) {
        screen = CanvasManager::Push(id, params);
        benchmark::DoNotOptimize(screen);
        CanvasManager::PopSelf(screen);
    }
}

// The names come from a list known only at run time, so the BENCHMARK macro cannot be used. This
// initialiser registers one benchmark per popup before main starts, which means Identifiers() must
// work during static initialisation and not lean on a global in another source file. The variable
// itself is never read.
[[maybe_unused]] const bool kRegistered = [] {
    for (const std::string& id : LivePopups::Identifiers())
        benchmark::RegisterBenchmark(("BM_OpenLivePopup/" + id).c_str(), BM_OpenLivePopup, id)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
