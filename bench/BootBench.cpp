// A cold boot of the packaged content: from a fresh engine (nothing loaded, no save file) through
// the start-up filter, the game scene, every table, the records and the waits of the boot, to the
// hub's push, on the virtual clock (frames of 1/60 s that take no wall time). Target: under 40 ms.
// Beside it, the same boot over an existing save file.
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/os/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "foundation/SaveGameManager.h"
#include "services/GameAds.h"
#include "services/GameIAP.h"
#include "services/GameTracking.h"
#include "state/GameManager.h"
#include "state/GameScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

std::filesystem::path DataFolder() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fuseclash-bootbench-" + std::to_string(::getpid()));
    return dir;
}

// Frames until the boot has asked for the hub; false when it never does.
bool BootToHub() {
    engine::Engine::Reset();
    engine::Resources::UnloadAll();
    GameScene::AddGameHalves = &GameTracking::AddToScene;
    GameScene::AddAdverts = &GameAds::AddToScene;
    GameScene::AddPurchases = &GameIAP::AddToScene;
    GameScene::Register();
    engine::SceneManager::LoadScene(GameScene::kStartSceneIndex);
    for (int frame = 0; frame < 60 * 10; ++frame) {
        const GameManager* gm = GameManager::Live();
        if (gm && gm->IsBootFinished()) return true;
        engine::Engine::Tick(1.f / 60.f);
    }
    return false;
}

void ColdBoot(benchmark::State& state, bool withSave) {
    // The screens of later work are missing and say so at every boot; the timing needs no log.
    const engine::LogLevel level = engine::Debug::Level();
    engine::Debug::SetLevel(engine::LogLevel::Off);
    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DataFolder());
    engine::Platform::SetPersistentDataPath(DataFolder().string());
    if (withSave) {
        if (!BootToHub() || !KivFramework::SaveGameManager::I()->Save(true, true, true)) {
            state.SkipWithError("the boot did not reach the hub");
            engine::Debug::SetLevel(level);
            return;
        }
    }
    for (auto _ : state) {
        if (!withSave) {
            state.PauseTiming();
            std::filesystem::remove_all(DataFolder());
            std::filesystem::create_directories(DataFolder());
            state.ResumeTiming();
        }
        if (!BootToHub()) {
            state.SkipWithError("the boot did not reach the hub");
            break;
        }
        benchmark::DoNotOptimize(engine::Time::frameCount());
    }
    engine::Engine::Reset();
    std::filesystem::remove_all(DataFolder());
    engine::Debug::SetLevel(level);
}

void BM_ColdBootToHub(benchmark::State& state) {
    ColdBoot(state, false);
}
void BM_BootToHubWithSave(benchmark::State& state) {
    ColdBoot(state, true);
}

}  // namespace

BENCHMARK(BM_ColdBootToHub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootToHubWithSave)->Unit(benchmark::kMillisecond);
