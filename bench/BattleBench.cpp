// A live battle as the game runs it (the booted game, the stage, both fighters fighting, the AI,
// the camera, the HUD, the battle menu): one frame with its heap allocations, the same fighter
// steps and physics queries called directly (the ratio of the two is the engine's share), and a
// whole 60 s battle headless.
#include "combat/BaseCharacter.h"
#include "combat/BattleHudTemplate.h"
#include "combat/BattleManager.h"
#include "combat/BattleMenu.h"
#include "combat/FighterPhysicController.h"
#include "combat/IntroInGameController.h"
#include "combat/MapInfo.h"
#include "combat/MapSceneBuilder.h"
#include "combat/TutorialBattleMenu.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/TouchControls.h"
#include "engine/scene/Scene.h"
#include "foundation/CanvasManager.h"
#include "services/GameTracking.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GameScene.h"
#include "state/GlobalInfo.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;
constexpr float kFrame = 1.f / 60.f;

struct LiveBattle {
    BattleManager* manager = nullptr;
    int frame = 0;

    LiveBattle() {
        Engine::Reset();
        Debug::SetLevel(LogLevel::Off);
        GameScene::AddGameHalves = &GameTracking::AddToScene;
        GameScene::Register();
        MapSceneBuilder::Register();
        IntroInGameController::Register();
        BattleHudTemplate::Register();
        BattleMenu::RegisterPrefab();
        TutorialBattleMenu::RegisterPrefab();
        SceneManager::LoadScene(GameScene::kStartSceneIndex);
        for (int i = 0; i < 1200; ++i) {
            const GameManager* gm = GameManager::Live();
            if (gm && gm->IsBootFinished()) break;
            Engine::Tick(kFrame);
        }
        GameData* data = GameData::I();
        data->SetStoryModeProgress(3);
        data->SetDoneTutorialBattle(TutorialBattleStep::ATK);
        data->SetDoneTutorialBattle(TutorialBattleStep::ULTIMATE);
        GlobalInfo::IsInTutorialBattle = false;
        GameManager::Live()->GetConfigMapItem(0);
        GameManager::Live()->LoadScene();
        for (int i = 0; i < 10 && !MapInfo::Find(); ++i) Engine::Tick(kFrame);
        manager = BattleManager::I();
        manager->EnsureInputRig();
    }
    ~LiveBattle() { Engine::Reset(); }

    // Builds a battle of fighter 1 against fighter 2 and runs it until the fight is live.
    void Start() {
        GameManager::P1FighterID = {1};
        GameManager::P2FighterID = {2};
        GameManager::IndexSkinMerge = 0;
        GameManager::IndexSkinP2 = 0;
        manager->indexConfigAI = 3;
        const uint64_t load = manager->StartCoroutine(manager->LoadBattle(true, true));
        while (RoutineScheduler::IsRunning(load)) Engine::Tick(kFrame);
        Engine::Tick(kFrame);
        manager->InitCutSceneIntro("CutSceneIntroNormal");
        Engine::Tick(kFrame);
        KivFramework::UI::CanvasManager::Push(BattleMenu::kIdentifier);
        while (!manager->inBattle) Engine::Tick(kFrame);
    }
    void Stop() {
        KivFramework::UI::CanvasManager::PopAllLayer(KivFramework::UI::eUILayer::Popup);
        KivFramework::UI::CanvasManager::PopAllLayer(KivFramework::UI::eUILayer::Menu);
        manager->StartCoroutine(manager->UnloadBattle());
        for (int i = 0; i < 10; ++i) Engine::Tick(kFrame);
    }
    // The player's thumb: toward the enemy, attack every tenth frame once close.
    void Thumb() {
        BaseCharacter* me = manager->PlayerCharacter();
        BaseCharacter* enemy = manager->EnemyCharacter();
        if (!me || !enemy) return;
        const float dx = enemy->transform()->position().x - me->transform()->position().x;
        TouchControls::SetAxis("Horizontal", std::fabs(dx) > 1.8f ? (dx > 0.f ? 1.f : -1.f) : 0.f);
        if (++frame % 10 == 0 && std::fabs(dx) <= 1.8f) TouchControls::TapButton(BattleManager::kButtonAttack);
    }
    // `frames` frames of the thumb's fight, both kept alive.
    void Fight(int64_t frames) {
        for (int64_t i = 0; i < frames; ++i) {
            Thumb();
            Refill();
            Engine::Tick(kFrame);
        }
    }
    // Keeps both alive so a long measurement stays a fight.
    void Refill() {
        for (BaseCharacter* f : {manager->PlayerCharacter(), manager->EnemyCharacter()})
            if (f && f->HP() < f->maxHP() / 2) f->SetHP(f->maxHP());
    }
};

// The argument is the warm-up in frames: pools and the engine's block pool grow to the most
// objects a battle has alive at once over its first minutes (10 s: a few growths remain; about
// 5.5 min: the steady frame).
void BM_LiveBattleFrame(benchmark::State& state) {
    LiveBattle b;
    b.Start();
    b.Fight(state.range(0));
    BaseCharacter* fighters[] = {b.manager->PlayerCharacter(), b.manager->EnemyCharacter()};
    const int hitsBefore = fighters[0]->TotalHits + fighters[1]->TotalHits;
    long long allocs = 0, frames = 0, allocatingFrames = 0;
    // No pause around the frame: the timer's own cost would be a large part of a few µs. The
    // thumb and the refill are timed with it (a few position reads); allocations are counted
    // around the frame alone.
    for (auto _ : state) {
        b.Refill();
        b.Thumb();
        const long long before = bench::Allocations();
        Engine::Tick(kFrame);
        const long long made = bench::Allocations() - before;
        allocs += made;
        allocatingFrames += made != 0;
        ++frames;
    }
    const double n = static_cast<double>(frames ? frames : 1);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / n);
    state.counters["allocating_frames"] = benchmark::Counter(static_cast<double>(allocatingFrames) / n);
    state.counters["hits_per_frame"] =
        benchmark::Counter(static_cast<double>(fighters[0]->TotalHits + fighters[1]->TotalHits - hitsBefore) / n);
    state.counters["double_damage"] = GlobalInfo::IsMultipDame ? 1 : 0;
    b.Stop();
}
BENCHMARK(BM_LiveBattleFrame)->ArgName("warmup")->Arg(600)->Arg(20000)->Repetitions(5)->ReportAggregatesOnly(true);

// The same fighters' frame and fixed steps called directly, without the engine's frame.
void BM_BareFighterSteps(benchmark::State& state) {
    LiveBattle b;
    b.Start();
    b.Fight(600);
    BaseCharacter* fighters[] = {b.manager->PlayerCharacter(), b.manager->EnemyCharacter()};
    for (auto _ : state) {
        for (BaseCharacter* f : fighters) {
            f->Update();
            if (FighterPhysicController* ph = f->physicHandler.get()) ph->FixedUpdate();
        }
    }
    b.Stop();
}
BENCHMARK(BM_BareFighterSteps)->Repetitions(5)->ReportAggregatesOnly(true);

// A whole battle of 60 s of game time, as fast as the frames go.
void BM_WholeBattle60s(benchmark::State& state) {
    LiveBattle b;
    for (auto _ : state) {
        state.PauseTiming();
        b.Start();
        state.ResumeTiming();
        for (int i = 0; i < 3600; ++i) {
            b.Thumb();
            Engine::Tick(kFrame);
        }
        state.PauseTiming();
        b.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeBattle60s)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
