// The analytics hub's two hot paths. Targets: one event with five parameters through the ready hub
// to two back-ends, median under 2 us (the map is built by the caller in the loop, as the game
// does; a rule table of ten events is in place, one of them on this event); replaying a full
// offline buffer of 50 such events, under 1 ms (also measured from the stored text, which adds
// reading it back). The back-ends only read what they get, so the figures are the hub's own.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/os/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/TrackingManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

using namespace KivFramework::Analytics;

namespace {

// Reads every value, as a real back-end converts each.
struct ReadingBackend : IAnalytic {
    size_t seen = 0;
    bool InitSuccess() const override { return true; }
    void SetInitSuccess(bool) override {}
    void Init(const std::vector<std::string>&) override {}
    void TrackEvent(const std::string& name) override { seen += name.size(); }
    void TrackEvent(const std::string& name, ParameterMap& params) override {
        seen += name.size();
        for (const auto& [key, value] : params) seen += key.size() + value.get().index();
    }
    void ApplicationOnPause(bool) override {}
};

struct BenchHub : TrackingManager {
    ReadingBackend a, b, limited;
    void Use() {
        Analytics = {&a, &b};
        LimitedAnalytics = {&limited};
    }
    void Fill(const OfflineEventHandler& h) { offlineEventData = h; }
    void Replay() { ReplayOfflineEvents(); }
};

ParameterMap FiveParams(int i) {
    return ParameterMap{{"level", i}, {"level_mode", "STORY"}, {"booster", "HP;COIN"}, {"remain_hp", 33.3f},
                        {"max_level", 12}};
}

struct Fixture {
    std::filesystem::path dir;
    BenchHub* hub = nullptr;
    Fixture() {
        dir = std::filesystem::temp_directory_path() / ("fuseclash-bench-tracking-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Platform::SetPersistentDataPath(dir.string());
        engine::Engine::Reset();
        engine::PlayerPrefs::SetInt(TrackingManager::kFirstLaunchKey, 1);
        hub = engine::GameObject::Create("Tracking")->AddComponent<BenchHub>();
        for (int i = 0; i < 120 && !hub->IsTrackingReady(); ++i) engine::Engine::Tick(1.f / 60.f);
        hub->Use();
        std::string rules = "[";
        for (int i = 0; i < 10; ++i)
            rules += std::string(i ? "," : "") + R"({"eventName":"EV)" + std::to_string(i) +
                     R"(","paramName":"level","paramValue":"3;10","comparisonMethod":">","appsflyerEventName":"af_ev"})";
        hub->UpdateCustomRuleData(rules + "]");
    }
    ~Fixture() {
        engine::Engine::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

OfflineEventHandler FullBuffer() {
    OfflineEventHandler h;
    for (int i = 0; i < static_cast<int>(OfflineEventHandler::MAX_EVENT); ++i) {
        ParameterMap p = FiveParams(i);
        h.Add(OfflineEvent(true, "EV" + std::to_string(i % 10), &p));
    }
    return h;
}

void BM_TrackEventFiveParamsTwoBackends(benchmark::State& state) {
    Fixture f;
    if (!f.hub->IsTrackingReady()) {
        state.SkipWithError("the hub did not become ready");
        return;
    }
    int i = 0;
    const std::string name = "EV3";
    for (auto _ : state) {
        ParameterMap params = FiveParams(i++ & 15);
        f.hub->TrackEvent(name, params);
        benchmark::DoNotOptimize(params);
    }
    benchmark::DoNotOptimize(f.hub->a.seen);
}
BENCHMARK(BM_TrackEventFiveParamsTwoBackends)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReplayFullBuffer(benchmark::State& state) {
    Fixture f;
    const OfflineEventHandler buffer = FullBuffer();
    for (auto _ : state) {
        state.PauseTiming();
        f.hub->Fill(buffer);
        state.ResumeTiming();
        f.hub->Replay();
    }
    benchmark::DoNotOptimize(f.hub->a.seen);
}
BENCHMARK(BM_ReplayFullBuffer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReplayFullBufferFromStoredText(benchmark::State& state) {
    Fixture f;
    const std::string text = FullBuffer().ToText();
    for (auto _ : state) {
        auto loaded = OfflineEventHandler::FromText(text);
        f.hub->Fill(*loaded);
        f.hub->Replay();
    }
    benchmark::DoNotOptimize(f.hub->a.seen);
}
BENCHMARK(BM_ReplayFullBufferFromStoredText)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
