// The advert service's hot paths: an availability query and a refused show through the manager
// (what a screen does when it draws an advert button), and one frame of the four request loops
// running idle with every unit loaded, with the heap allocations of such a frame counted.
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/os/Platform.h"
#include "engine/sdk/MediationSdk.h"
#include "services/AdsManager.h"
#include "services/AppLovinAdapter.h"
#include "services/FrameworkGlobalConfig.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>


namespace {

using engine::sdk::MediationLoadScript;
using engine::sdk::MediationSdk;
using KivFramework::Ads::AdsManager;

constexpr float kFrame = 1.f / 60.f;

struct Fixture {
    explicit Fixture(bool loadEverything) {
        engine::Debug::SetLevel(engine::LogLevel::Off);
        engine::Engine::Reset();
        engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        config = std::make_unique<KivFramework::FrameworkGlobalConfig>();
        KivFramework::Ads::PlatformConfig p;
        p.InterstitialId = "inter-1;inter-2";
        p.RewardedVideoId = "reward-1;reward-2";
        p.BannerlId = "banner-1";
        p.AppOpenId = "appopen-1";
        config->_AdsConfig.Android = p;
        for (const char* unit : {"inter-1", "inter-2", "reward-1", "reward-2", "banner-1", "appopen-1"})
            MediationSdk::ScriptLoad(unit, loadEverything ? MediationLoadScript::Loads(1) : MediationLoadScript::NeverAnswers());
        manager = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        manager->Config = config.get();
        manager->SupportAdsType[static_cast<size_t>(KivFramework::Ads::AdsType::AppOpen)] = true;
        manager->SetData("");
        manager->Init();
        // Past the loops' start delays, the loads and the safe time.
        for (int i = 0; i < 60 * 12; ++i) engine::Engine::Tick(kFrame);
    }
    ~Fixture() { engine::Engine::Reset(); }
    std::unique_ptr<KivFramework::FrameworkGlobalConfig> config;
    AdsManager* manager = nullptr;
};

void BM_AdsAvailabilityQuery(benchmark::State& state) {
    Fixture f(true);
    for (auto _ : state) benchmark::DoNotOptimize(f.manager->IsInterstitialAvailabie());
}
BENCHMARK(BM_AdsAvailabilityQuery);

void BM_AdsRefusedShow(benchmark::State& state) {
    Fixture f(true);
    f.manager->PurchaseRemoveAds();
    int refused = 0;
    auto done = [&refused](bool ok) { refused += ok ? 0 : 1; };
    for (auto _ : state) benchmark::DoNotOptimize(f.manager->ShowInterstitial(done, "Popup/WinPopup"));
    benchmark::DoNotOptimize(refused);
}
BENCHMARK(BM_AdsRefusedShow);

// Four loops (app-open, rewarded, interstitial, banner) with every unit loaded: each frame they
// look for a unit to load and find none.
void BM_AdsRequestLoopsIdleFrame(benchmark::State& state) {
    Fixture f(true);
    const long long before = bench::Allocations();
    size_t frames = 0;
    for (auto _ : state) {
        engine::Engine::Tick(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames ? frames : 1));
}
BENCHMARK(BM_AdsRequestLoopsIdleFrame);

// The same frame with nothing on the advert side, to subtract the engine's own frame cost.
void BM_EmptyEngineFrame(benchmark::State& state) {
    engine::Debug::SetLevel(engine::LogLevel::Off);
    engine::Engine::Reset();
    for (auto _ : state) engine::Engine::Tick(kFrame);
    engine::Engine::Reset();
}
BENCHMARK(BM_EmptyEngineFrame);

}  // namespace
