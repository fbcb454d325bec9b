// The tween layer's frame cost: 1,000 running tweens advanced in one tweens phase must stay well
// under 100 us (release preset).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.f / 60.f;

const Ease kEases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutElastic,
                       Ease::InOutBounce};

// Plain floats: the manager, the ease and the setter call.
void BM_Advance1000FloatTweens(benchmark::State& state) {
    Engine::Reset();
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f + 0.001f * static_cast<float>(i))
            .SetEase(kEases[i % 6])
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager::Update(kFrame, kFrame);  // start them all
    for (auto _ : state) {
        TweenManager::Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    Engine::Reset();
}
BENCHMARK(BM_Advance1000FloatTweens)->Unit(benchmark::kMicrosecond);

// Transform moves bound to their objects (the target check runs every frame).
void BM_Advance1000TransformTweens(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < kTweens; ++i) {
        auto* go = GameObject::Create("t");
        DOLocalMove(go->transform(), Vector3(1.f, 2.f, 0.f), 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager::Update(kFrame, kFrame);
    for (auto _ : state) TweenManager::Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
    Engine::Reset();
}
BENCHMARK(BM_Advance1000TransformTweens)->Unit(benchmark::kMicrosecond);

// 100 endless sequences of 10 tweens each, with a callback per loop.
void BM_Advance100Sequences(benchmark::State& state) {
    Engine::Reset();
    std::vector<float> values(kTweens, 0.f);
    int calls = 0;
    for (int s = 0; s < kTweens / 10; ++s) {
        Tween seq = Tween::Sequence();
        for (int k = 0; k < 10; ++k) {
            float* v = &values[static_cast<size_t>(s * 10 + k)];
            seq.Append(Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 0.1f));
        }
        seq.AppendCallback([&calls] { ++calls; }).SetLoops(-1);
    }
    TweenManager::Update(kFrame, kFrame);
    for (auto _ : state) TweenManager::Update(kFrame, kFrame);
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * kTweens);
    Engine::Reset();
}
BENCHMARK(BM_Advance100Sequences)->Unit(benchmark::kMicrosecond);

// A whole engine frame with 1,000 tweens running (the engine's own frame overhead included).
void BM_Frame1000Tweens(benchmark::State& state) {
    Engine::Reset();
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    }
    Engine::Tick(kFrame);
    for (auto _ : state) Engine::Tick(kFrame);
    Engine::Reset();
}
BENCHMARK(BM_Frame1000Tweens)->Unit(benchmark::kMicrosecond);

// Creating, starting and killing 1,000 tweens (a busy screen opening).
void BM_Create1000Tweens(benchmark::State& state) {
    Engine::Reset();
    std::vector<float> values(kTweens, 0.f);
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            float* v = &values[static_cast<size_t>(i)];
            Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f);
        }
        TweenManager::Update(kFrame, kFrame);
        Tween::KillAll();
        TweenManager::Update(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    Engine::Reset();
}
BENCHMARK(BM_Create1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
