// The frame loop: phase order, the fixed-step accumulator, time values and the UTC clock.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tasks/Routine.h"
#include "engine/testing/Harness.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Frame = engine::testing::EngineTest;

// Shared by the behaviours, routines and hooks below, in the order they run. Other tests using
// Phases add to it as well, so a test that reads it must clear it first.
std::vector<std::string> gOrder;

// Records the order of its callbacks, and also counts fixed steps for the accumulator tests.
struct Phases : Behaviour {
    ENGINE_COMPONENT(Phases)
    int fixedCalls = 0;
    float fixedDelta = 0.f;
    void FixedUpdate() override {
        ++fixedCalls;
        // Inside FixedUpdate, deltaTime() gives the fixed step of 0.02 and not the length of the
        // frame; the value is kept so that a test can check it after the frame.
        fixedDelta = Time::deltaTime();
        gOrder.push_back("FixedUpdate");
    }
    void Update() override {
        gOrder.push_back("Update");
        // Destruction is only requested here, in the middle of the frame; the victim's OnDestroy
        // has to wait for the frame's end. Tests that set no victim pass a null here.
        if (Time::frameCount() == 2) Destroy(victim);
    }
    void LateUpdate() override { gOrder.push_back("LateUpdate"); }
    GameObject* victim = nullptr;
};

struct Victim : Behaviour {
    ENGINE_COMPONENT(Victim)
    void OnDestroy() override { gOrder.push_back("Destroy"); }
};

// Waits before it records, so starting it adds no entry by itself. It never finishes and records
// once per resume.
Routine EveryFrame() {
    for (;;) {
        co_await NextFrame{};
        gOrder.push_back("Routine");
    }
}
Routine EveryEnd() {
    for (;;) {
        co_await WaitForEndOfFrame{};
        gOrder.push_back("EndOfFrameRoutine");
    }
}

// Puts behaviours, hooks, routines and a delayed destruction into one frame, so that their order
// relative to each other is fixed by a single list.
TEST_F(Frame, TickRunsThePhasesInTheDocumentedOrder) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Phases>();
    p->victim = GameObject::Create("victim");
    p->victim->AddComponent<Victim>();
    p->StartCoroutine(EveryFrame());
    p->StartCoroutine(EveryEnd());
    const Phase phases[] = {Phase::Input, Phase::FixedStep, Phase::Update, Phase::Animation, Phase::Tweens,
                            Phase::EndOfFrame};
    // Paired with phases by index, so both arrays must keep the same order and length. The hook of
    // Phase::Update is called "UpdateHook" to tell it apart from the behaviour's own "Update"
    // entry.
    const char* names[] = {"Input", "FixedStep", "UpdateHook", "Animation", "Tweens", "EndOfFrame"};
    for (int i = 0; i < 6; ++i) Engine::AddHook(phases[i], [n = names[i]] { gOrder.push_back(n); });
    // The first frame is run and its entries dropped, because the victim is destroyed only when
    // frameCount() is 2.
    Step(0.02f);
    gOrder.clear();
    Step(0.02f);  // frame 2: one fixed step, and the victim goes at the end
    // Behaviours run before the hook of their phase: FixedUpdate before FixedStep, Update before
    // UpdateHook. Frame routines resume between the update hook and Animation, LateUpdate falls
    // between Animation and Tweens, and the destruction comes after even the end-of-frame routine.
    const std::vector<std::string> expected = {"Input",     "FixedUpdate", "FixedStep", "Update",
                                               "UpdateHook", "Routine",    "Animation", "LateUpdate",
                                               "Tweens",    "EndOfFrame",  "EndOfFrameRoutine", "Destroy"};
    EXPECT_EQ(gOrder, expected);
}

TEST_F(Frame, HooksCanBeRemovedAndOnlyPersistentOnesSurviveReset) {
    int plain = 0, persistent = 0, removed = 0;
    Engine::AddHook(Phase::Update, [&] { ++plain; });
    // The last argument marks the hook as persistent, which keeps it through Engine::Reset().
    const int persistentId = Engine::AddHook(Phase::Update, [&] { ++persistent; }, true);
    int id = Engine::AddHook(Phase::Update, [&] { ++removed; });
    int self = 0;
    // Declared before the hook because the lambda refers to it and reads it only when run, by
    // which time AddHook has returned the id.
    int selfId = 0;
    selfId = Engine::AddHook(Phase::Update, [&] {
        ++self;
        Engine::RemoveHook(selfId);  // removing itself while running
    });
    Engine::RemoveHook(id);
    Step();
    Step();
    EXPECT_EQ(self, 1);
    Engine::Reset();
    Step();
    // Two steps ran before the reset and one after it: the plain hook stops at 2 and the
    // persistent one reaches 3.
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(persistent, 3);
    EXPECT_EQ(removed, 0);
    Engine::RemoveHook(persistentId);  // it refers to this test's locals
}

// One run of the accumulator: frames holds the delta of each frame and stepsPerFrame the fixed
// steps expected in it. Both must have the same length, since they are read with one index.
struct FixedCase {
    const char* name;
    float timeScale;
    std::vector<float> frames;
    std::vector<int> stepsPerFrame;
};
// GoogleTest calls this to print a parameter, so a failure shows the case's name and not its raw
// bytes.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class FixedSteps : public Frame, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, AccumulateScaledTime) {
    const auto& c = GetParam();
    auto* p = GameObject::Create("a")->AddComponent<Phases>();
    Time::SetTimeScale(c.timeScale);
    for (size_t i = 0; i < c.frames.size(); ++i) {
        // Counts are compared frame by frame, so a step that comes a frame early or late fails
        // even when the total is right.
        const int before = p->fixedCalls;
        Step(c.frames[i]);
        EXPECT_EQ(p->fixedCalls - before, c.stepsPerFrame[i]) << "frame " << i;
    }
    // The frozen case runs no fixed step, so fixedDelta still holds its initial 0 and there is
    // nothing to compare.
    if (p->fixedCalls > 0) {
        EXPECT_FLOAT_EQ(p->fixedDelta, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accumulator, FixedSteps,
    ::testing::Values(FixedCase{"SixtyFps", 1.f, {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
                                {0, 1, 1, 1, 1, 1}},
                      FixedCase{"Exact", 1.f, {0.02f, 0.04f, 0.01f, 0.01f}, {1, 2, 0, 1}},
                      FixedCase{"LongFrameIsCappedAtAThird", 1.f, {1.f}, {16}},
                      FixedCase{"HalfSpeed", 0.5f, {0.04f, 0.02f, 0.02f}, {1, 0, 1}},
                      FixedCase{"Frozen", 0.f, {0.1f, 0.1f}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frame, TimeValuesFollowTheScale) {
    Step(0.1f);
    Time::SetTimeScale(0.5f);
    Step(0.1f);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Scaled time adds 0.1 at full speed and 0.05 at half speed, while unscaled time adds 0.1
    // twice.
    EXPECT_FLOAT_EQ(Time::time(), 0.15f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.2f);

    struct Case {
        float set, expect;
    };
    // The scale is held between 0 and 100, and a NaN becomes 0.
    for (Case c : {Case{-1.f, 0.f}, Case{std::nanf(""), 0.f}, Case{2.f, 2.f}, Case{1e9f, 100.f}}) {
        Time::SetTimeScale(c.set);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.expect) << c.set;
    }
    Time::SetTimeScale(1.f);
    // A negative, NaN or infinite delta counts as a frame of zero length, so the total stays at
    // 0.2 and is not spoiled for later frames.
    for (float bad : {-1.f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        Step(bad);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.f) << bad;
    }
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
}

TEST_F(Frame, TickInsideAFrameIsRefused) {
    int inner = 0;
    Engine::AddHook(Phase::Update, [&] {
        Engine::Tick(0.1f);
        // Reached because the refused Tick simply returns to the hook after logging an error; the
        // frame count stays at 1, so no nested frame was counted.
        ++inner;
    });
    Step();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_TRUE(Log().Contains("inside a frame", LogLevel::Error));
}

TEST_F(Frame, InjectedUtcClockFollowsFramesOrStandsStill) {
    using namespace std::chrono;
    const Clock::TimePoint t0 = sys_days{year{2024} / 3 / 1} + hours{12};
    Clock::SetUtcNow(t0);
    EXPECT_TRUE(Clock::IsOverridden());
    Step(0.5f);
    EXPECT_EQ(Clock::UtcNow() - t0, duration_cast<system_clock::duration>(milliseconds{500}));
    Clock::Advance(hours{24});
    // Advance adds to what the frames have already brought: the half second from the step stays in
    // the sum.
    EXPECT_EQ(Clock::UtcNow() - t0, duration_cast<system_clock::duration>(hours{24} + milliseconds{500}));

    Clock::SetUtcNow(t0, /*followFrames=*/false);
    Time::SetTimeScale(0.f);  // the device clock never follows the game's time scale
    Step(1.f);
    EXPECT_EQ(Clock::UtcNow(), t0);

    Clock::UseSystemClock();
    EXPECT_FALSE(Clock::IsOverridden());
    // The two clock reads happen at different moments, so a few seconds of slack are allowed.
    EXPECT_LT(abs(duration_cast<seconds>(Clock::UtcNow() - system_clock::now()).count()), 5);
}

}  // namespace
