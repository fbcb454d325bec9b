// The hub a player lands on: Init of a later visit with its entry chain (no popup shown) and the
// card group built, and the choice of two hero cards with the partners evaluated for hero A.
// Targets: Init with the chain under 200 us (median); two cards under 20 us.
#include "bench/AllocationCounter.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/os/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "foundation/CanvasManager.h"
#include "menus/ChooseFighterMenu_Merge.h"
#include "menus/ChooseHeroItem.h"
#include "menus/FlashScreen.h"
#include "services/GameAds.h"
#include "services/GameIAP.h"
#include "services/GameTracking.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameScene.h"
#include "state/GlobalInfo.h"
#include "state/StartupHooks.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using KivFramework::UI::CanvasManager;

constexpr float kFrame = 1.f / 60.f;

std::filesystem::path DataFolder() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fuseclash-hubbench-" + std::to_string(::getpid()));
    return dir;
}

// A booted game at story progress 6 with the hub open and its first chain done; nullptr when not.
ChooseFighterMenu_Merge* BootToHub() {
    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DataFolder());
    engine::Platform::SetPersistentDataPath(DataFolder().string());
    engine::Engine::Reset();
    engine::Resources::UnloadAll();
    GameScene::AddGameHalves = &GameTracking::AddToScene;
    GameScene::AddAdverts = &GameAds::AddToScene;
    GameScene::AddPurchases = &GameIAP::AddToScene;
    StartupHooks::RegisterLoadingScreen = &FlashScreen::RegisterPrefab;
    GameScene::Register();
    ChooseFighterMenu_Merge::RegisterPrefab();
    engine::SceneManager::LoadScene(GameScene::kStartSceneIndex);
    for (int frame = 0; frame < 60 * 15; ++frame) {
        auto* hub = dynamic_cast<ChooseFighterMenu_Merge*>(CanvasManager::IsSpecificUIShown(GlobalInfo::UIChooseFighterMenu));
        if (hub && !hub->isChainRunning && CanvasManager::GetCurrentMenu() == hub) {
            GlobalInfo::IsInTutorialBattle = false;
            GameData::I()->SetHasShowTutorialMainMenuMerge(true);
            GameData::I()->SetStoryModeProgress(6);
            for (int p = 0; p < 5; ++p) GameData::I()->SetUnlockHeroForMerge(p, true);
            GameData::I()->SetHasUnlockAllFighterFusion(true);
            return hub;
        }
        engine::Engine::Tick(kFrame);
    }
    return nullptr;
}

// Runs `body` over a booted hub, with the log off (the screens of later work say they are missing).
template <typename Body>
void OverHub(benchmark::State& state, Body body) {
    const engine::LogLevel level = engine::Debug::Level();
    engine::Debug::SetLevel(engine::LogLevel::Off);
    if (ChooseFighterMenu_Merge* hub = BootToHub()) body(*hub);
    else state.SkipWithError("the boot did not reach the hub");
    engine::Engine::Reset();
    std::filesystem::remove_all(DataFolder());
    engine::Debug::SetLevel(level);
}

void HubInitWithEntryChain(benchmark::State& state) {
    OverHub(state, [&state](ChooseFighterMenu_Merge& hub) {
        // The chain's steps after the intro run in the frame its 0.23 s wait ends.
        const int introFrames = static_cast<int>(0.23f / kFrame);
        for (auto _ : state) {
            hub.Init({});
            state.PauseTiming();
            for (int f = 0; f < introFrames; ++f) engine::Engine::Tick(kFrame);
            state.ResumeTiming();
            while (hub.isChainRunning) engine::Engine::Tick(kFrame);
            state.PauseTiming();
            hub.StopAllCoroutines();
            state.ResumeTiming();
        }
    });
}
BENCHMARK(HubInitWithEntryChain)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void ChooseTwoCards(benchmark::State& state) {
    OverHub(state, [&state](ChooseFighterMenu_Merge& hub) {
        hub.ResetChoice();
        ChooseHeroItem* a = hub.FindItemByIndexItem(0);
        ChooseHeroItem* b = hub.FindItemByIndexItem(2);
        long long made = 0;
        for (auto _ : state) {
            const long long before = bench::Allocations();
            a->OnClickItem();
            b->OnClickItem();
            made += bench::Allocations() - before;
            state.PauseTiming();
            b->OnClickItem();
            a->OnClickItem();
            engine::Engine::Tick(kFrame);
            state.ResumeTiming();
        }
        state.counters["allocs_per_choice"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    });
}
BENCHMARK(ChooseTwoCards)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
