// Engine core hot paths: one frame with many updating components, many routines resuming, and the
// per-object costs (Ref checks, Instantiate, events, record JSON).
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/tasks/Routine.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

struct Spinner : Behaviour {
    ENGINE_COMPONENT(Spinner)
    float angle = 0.f;
    void Update() override { angle += 90.f * Time::deltaTime(); }
};

// Has no Update of its own, so the routine benchmarks can use it as an owner without adding update
// work to the frame.
struct Holder : Behaviour {
    ENGINE_COMPONENT(Holder)
};

// The loop never ends by itself and writes through a pointer to a local of the benchmark, so the
// routine has to be stopped, or the engine reset, before that benchmark returns.
Routine EveryFrame(int* counter) {
    for (;;) {
        co_await NextFrame{};
        ++*counter;
    }
}

// Engine::Tick with N active components that each have an Update (target: 1,000 under 30 us).
void BM_TickUpdates(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    Engine::Tick(1.f / 60.f);  // Start runs here
    for (auto _ : state) Engine::Tick(1.f / 60.f);
    state.counters["components"] = n;
    Engine::Reset();
}
BENCHMARK(BM_TickUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Engine::Tick with N routines that wait one frame and are all resumed (target: 10,000 under 2 ms).
void BM_TickRoutines(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    int resumed = 0;
    std::vector<Holder*> owners;
    // Routines are dealt out in turn over 100 owners: with 10,000 routines, each owner holds 100.
    for (int i = 0; i < 100; ++i) owners.push_back(GameObject::Create("owner")->AddComponent<Holder>());
    for (int i = 0; i < n; ++i) owners[static_cast<size_t>(i) % owners.size()]->StartCoroutine(EveryFrame(&resumed));
    Engine::Tick(1.f / 60.f);
    // Resumes from the warm-up tick are dropped, so the count below covers the timed ticks alone.
    resumed = 0;
    for (auto _ : state) Engine::Tick(1.f / 60.f);
    // Each routine must resume exactly once per tick: 10,000 routines over 50 ticks have to give
    // 500,000. Without this check, a scheduler that skipped routines would simply look faster.
    if (resumed != n * static_cast<int>(state.iterations())) state.SkipWithError("not every routine resumed");
    state.counters["routines"] = n;
    Engine::Reset();
}
BENCHMARK(BM_TickRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting and stopping routines (a routine per popup, per tween-like effect).
void BM_StartStopRoutine(benchmark::State& state) {
    Engine::Reset();
    auto* owner = GameObject::Create("owner")->AddComponent<Holder>();
    int resumed = 0;
    for (auto _ : state) {
        const uint64_t h = owner->StartCoroutine(EveryFrame(&resumed));
        // Stopping within the same pass keeps the owner from gathering routines, so later passes
        // cost the same as early ones.
        owner->StopCoroutine(h);
    }
    Engine::Reset();
}
BENCHMARK(BM_StartStopRoutine);

void BM_RefGet(benchmark::State& state) {
    Engine::Reset();
    std::vector<Ref<GameObject>> refs;
    for (int i = 0; i < 1000; ++i) refs.emplace_back(GameObject::Create("x"));
    for (auto _ : state) {
        int live = 0;
        for (auto& r : refs) live += r ? 1 : 0;
        // Hands the count to the benchmark library so the compiler can't drop the loop of checks
        // as unused work.
        benchmark::DoNotOptimize(live);
    }
    // One pass checks 1,000 references, so the reported item rate is per check and not per pass.
    state.SetItemsProcessed(state.iterations() * 1000);
    Engine::Reset();
}
BENCHMARK(BM_RefGet);

// Instantiate and destroy a 10-object tree with a component on each object.
void BM_InstantiateDestroy(benchmark::State& state) {
    Engine::Reset();
    auto prefab = GameObject::CreateDetached("prefab");
    // Nine children and the root make the ten objects, and the root gets its own Spinner below.
    for (int i = 0; i < 9; ++i) GameObject::Create("child", prefab.get())->AddComponent<Spinner>();
    prefab->AddComponent<Spinner>();
    for (auto _ : state) {
        GameObject* copy = Instantiate(prefab.get());
        // No frame runs inside the timed loop, so the copy is destroyed on the spot instead of
        // waiting for a tick.
        DestroyImmediate(copy);
    }
    Engine::Reset();
}
BENCHMARK(BM_InstantiateDestroy);

void BM_EventInvoke(benchmark::State& state) {
    Engine::Reset();
    Event<int> ev;
    int sum = 0;
    auto* owner = GameObject::Create("owner");
    // Ten listeners each add the argument, so one Invoke(1) raises the sum by 10.
    for (int i = 0; i < 10; ++i) ev.Add(owner, [&sum](int v) { sum += v; });
    for (auto _ : state) ev.Invoke(1);
    benchmark::DoNotOptimize(sum);
    Engine::Reset();
}
BENCHMARK(BM_EventInvoke);

struct Record {
    int level = 3;
    // Too large for 32 bits, so the round trip also covers 64-bit integers.
    int64_t coins = 123456789012LL;
    std::string name = "player";
    std::vector<int> stars{1, 2, 3, 4, 5, 6, 7, 8};
    // Pairs each JSON key with its member. The table is a function-local static, built on the
    // first call and shared by later ones, so a long run hardly feels its construction.
    static const FieldTable<Record>& Fields() {
        static const FieldTable<Record> t{F("level", &Record::level), F("coins", &Record::coins),
                                          F("name", &Record::name), F("stars", &Record::stars)};
        return t;
    }
};

void BM_JsonRecordRoundTrip(benchmark::State& state) {
    Record r;
    for (auto _ : state) {
        // The text and the target record are made anew in each pass, so their construction and
        // release are part of the measured time.
        std::string text = ToJsonText(r);
        Record back;
        benchmark::DoNotOptimize(FromJsonText(text, back));
    }
}
BENCHMARK(BM_JsonRecordRoundTrip);

}  // namespace
