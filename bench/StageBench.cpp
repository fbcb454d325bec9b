// The stage's share of a battle frame: a packaged map scene with its walls following the battle
// camera, which frames two fighters moving apart and together, and both HUD panels with their
// buttons following their sprites. Heap allocations of a steady frame are counted.
#include "combat/BattleCamera.h"
#include "combat/BattleHudTemplate.h"
#include "combat/BattleInfo.h"
#include "combat/FighterAssets.h"
#include "combat/MapInfo.h"
#include "combat/MapSceneBuilder.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Screen.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

void BM_StageCameraHudFrame(benchmark::State& state) {
    Engine::Reset();
    Debug::SetLevel(LogLevel::Off);
    Resources::Reset();
    DataAssets::RegisterLoaders();
    FighterAssets::Register();
    BattleHudTemplate::Register();
    Screen::SetResolution(1920, 1080);
    Scene* scene = SceneManager::GetActiveScene();
    MapInfo* map = MapSceneBuilder::Build(*scene, "Map_Harbour");
    if (!map) {
        state.SkipWithError("no stage");
        return;
    }
    map->SetRandomMap();
    Transform* p1 = GameObject::Create("P1")->transform();
    Transform* p2 = GameObject::Create("P2")->transform();
    BattleCamera* cam = BattleCamera::I();
    cam->Init(map);
    cam->Follow(p1, p2);
    cam->SetPauseUpdateCamera(false);
    cam->UpdateCameraDontMove();
    GameObject* canvas = GameObject::Create("Canvas");
    Instantiate(Resources::Load<BattleInfo>(BattleHudTemplate::kAreaP1), canvas);
    Instantiate(Resources::Load<BattleInfo>(BattleHudTemplate::kAreaP2), canvas);

    float t = 0.f;
    auto frame = [&] {
        t += 0.02f;
        const float spread = 4.f + 6.f * std::sin(t * 0.7f);
        p1->set_position({-spread + 3.f * std::sin(t * 0.3f), 0.f, 0.f});
        p2->set_position({spread + 3.f * std::sin(t * 0.3f), 0.f, 0.f});
        Engine::Tick(0.02f);
    };
    for (int i = 0; i < 120; ++i) frame();
    const long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames ? frames : 1));
    Engine::Reset();
}
BENCHMARK(BM_StageCameraHudFrame);

}  // namespace
