// Routines: the first step runs at once, every wait kind resumes on the right frame, and a routine
// stops by handle and with its owner (disable, deactivate, destroy), frees its frame, and fails
// alone.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tasks/Routine.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Probe.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using enginetest::LiveCounter;
using enginetest::Probe;

namespace {

// Each test gets a fresh owner whose routines it starts. LiveCounter objects placed in routine
// bodies show whether the coroutine frames holding them were freed.
class Routines : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LiveCounter::live = 0;
        owner = GameObject::Create("owner")->AddComponent<Probe>();
        owner->logUpdates = false;
    }
    void TearDown() override {
        // The base teardown goes first: a test may end with routines still waiting, and their
        // frames have to be gone before the count is compared with 0.
        EngineTest::TearDown();
        EXPECT_EQ(LiveCounter::live, 0) << "a routine frame was not freed";
    }
    Probe* owner = nullptr;
};

// Records the frame of every step; the frame counter says when each wait resumed.
struct Trace {
    std::vector<int> frames;
    void Mark() { frames.push_back(Time::frameCount()); }
};

// The counter is a local of the coroutine, so it lives in the frame and goes away when the body
// ends or the frame is destroyed. Only the pointer to the trace is kept, so the trace must outlive
// the routine.
Routine Steps3(Trace* t) {
    LiveCounter keep;
    t->Mark();
    co_await NextFrame{};
    t->Mark();
    co_await NextFrame{};
    t->Mark();
}

TEST_F(Routines, FirstStepRunsAtOnceAndAFinishedRoutineReturnsNoHandle) {
    Trace t;
    const uint64_t h = owner->StartCoroutine(Steps3(&t));
    // No frame has been stepped yet, so the first mark is made inside StartCoroutine at frame 0.
    // The two waits then resume at frames 1 and 2, and the third step finds nothing left to run.
    EXPECT_EQ(t.frames, std::vector<int>{0});
    EXPECT_NE(h, 0u);
    EXPECT_TRUE(RoutineScheduler::IsRunning(h));
    Steps(3);
    EXPECT_EQ(t.frames, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(RoutineScheduler::IsRunning(h));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);

    // The trace comes in as a parameter because parameters are copied into the coroutine frame,
    // while captures would stay in the lambda object.
    auto done = [](Trace* tr) -> Routine {
        tr->Mark();
        co_return;
    };
    // A handle of 0 means there is nothing left to stop or wait for.
    EXPECT_EQ(owner->StartCoroutine(done(&t)), 0u);
}

// Each case: a routine that waits once, then marks the frame it resumed in.
struct WaitCase {
    const char* name;
    // All makers share one signature, so the routines that need no flag leave that parameter
    // unnamed.
    std::function<Routine(Trace*, bool*)> make;
    float timeScale;
    int frames;        // frames stepped (1/60 s each)
    int resumedFrame;  // -1: still waiting
};
// The test library finds this overload through the argument's namespace and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

Routine WaitNextFrame(Trace* t, bool*) {
    co_await NextFrame{};
    t->Mark();
}
Routine WaitZeroSeconds(Trace* t, bool*) {
    // A wait of no length still gives up the rest of this frame. It resumes in frame 1 even with
    // time frozen, so it can't depend on scaled time moving.
    co_await WaitForSeconds(0.f);
    t->Mark();
}
Routine WaitTenthScaled(Trace* t, bool*) {
    co_await WaitForSeconds(0.1f);
    t->Mark();
}
Routine WaitTenthRealtime(Trace* t, bool*) {
    co_await WaitForSecondsRealtime(0.1f);
    t->Mark();
}
Routine WaitFlag(Trace* t, bool* flag) {
    // The condition copies the pointer, not the bool, so it sees the later change. The bool has to
    // live as long as the routine waits.
    co_await WaitUntil([flag] { return *flag; });
    t->Mark();
}
Routine WaitWhileNotFlag(Trace* t, bool* flag) {
    co_await WaitWhile([flag] { return !*flag; });
    t->Mark();
}

class Waits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waits, ResumeOnTheExpectedFrame) {
    const auto& c = GetParam();
    Trace t;
    bool flag = false;
    // The flag turns true in the input phase of frame 4. Both condition waits are expected to
    // resume in that same frame, so conditions must be tested after this phase.
    Engine::AddHook(Phase::Input, [&flag] {
        if (Time::frameCount() == 4) flag = true;
    });
    // The scale is set before the routine starts, so the whole wait runs under it.
    Time::SetTimeScale(c.timeScale);
    owner->StartCoroutine(c.make(&t, &flag));
    Steps(c.frames);
    // The still-waiting case is checked by an empty trace, since there is no frame to compare.
    if (c.resumedFrame < 0) EXPECT_TRUE(t.frames.empty());
    else EXPECT_EQ(t.frames, std::vector<int>{c.resumedFrame});
}

// The start is at frame 0 and a frame lasts 1/60 s, so 0.1 s takes 6 frames. At half speed a frame
// adds only 1/120 s of scaled time, which makes 12. At scale 0 the scaled wait is still pending
// after 60 frames, while the realtime wait still ends at frame 6.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Waits,
    ::testing::Values(WaitCase{"NextFrame", WaitNextFrame, 1.f, 3, 1},
                      WaitCase{"ZeroSecondsIsNextFrame", WaitZeroSeconds, 1.f, 3, 1},
                      WaitCase{"ZeroSecondsFrozenIsNextFrame", WaitZeroSeconds, 0.f, 3, 1},
                      WaitCase{"ScaledSeconds", WaitTenthScaled, 1.f, 10, 6},
                      WaitCase{"ScaledSecondsHalfSpeed", WaitTenthScaled, 0.5f, 20, 12},
                      WaitCase{"ScaledSecondsFrozen", WaitTenthScaled, 0.f, 60, -1},
                      WaitCase{"RealtimeSecondsIgnoreAFrozenScale", WaitTenthRealtime, 0.f, 10, 6},
                      WaitCase{"Until", WaitFlag, 1.f, 10, 4},
                      WaitCase{"While", WaitWhileNotFlag, 1.f, 10, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, UntilAlreadyTrueStillWaitsOneFrame) {
    Trace t;
    bool flag = true;
    owner->StartCoroutine(WaitFlag(&t, &flag));
    // The condition holds from the start, but the wait still suspends. Code after a WaitUntil can
    // therefore count on being in a later frame than the code before it.
    EXPECT_TRUE(t.frames.empty());
    Step();
    EXPECT_EQ(t.frames, std::vector<int>{1});
}

// Written by both the component and the routine, so that their relative order shows in one list.
// It outlives a single test and has to be cleared before use.
std::vector<std::string> gOrder;

struct Late : Behaviour {
    ENGINE_COMPONENT(Late)
    void LateUpdate() override { gOrder.push_back("LateUpdate"); }
};

Routine AtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    gOrder.push_back("end " + std::to_string(Time::frameCount()));
    // This second wait begins while the end of the frame is already being handled. It must hold
    // until the end of the next frame and not resume again in this one.
    co_await WaitForEndOfFrame{};
    gOrder.push_back("end " + std::to_string(Time::frameCount()));
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOncePerFrame) {
    owner->gameObject()->AddComponent<Late>();
    gOrder.clear();
    owner->StartCoroutine(AtEndOfFrame());
    Step();
    Step();
    EXPECT_EQ(gOrder, (std::vector<std::string>{"LateUpdate", "end 1", "LateUpdate", "end 2"}));
}

// Has no end of its own, so it runs until something stops it. The count goes up after the wait, so
// it tells how often the routine was resumed and leaves out the first step.
Routine Forever(int* steps) {
    LiveCounter keep;
    for (;;) {
        co_await NextFrame{};
        ++*steps;
    }
}

// Stopping one handle must leave the owner's other routines alone, and stopping all of them must
// leave other owners alone. After the first step all three counts are 1. The second step moves b
// and c to 2, and the third moves only c, to 3.
TEST_F(Routines, StopByHandleAndStopAll) {
    int a = 0, b = 0, c = 0;
    const uint64_t ha = owner->StartCoroutine(Forever(&a));
    owner->StartCoroutine(Forever(&b));
    auto* other = GameObject::Create("other")->AddComponent<Probe>();
    other->StartCoroutine(Forever(&c));
    Step();
    owner->StopCoroutine(ha);
    owner->StopCoroutine(ha);  // twice: nothing
    // 0 is what a finished or refused start returns, so passing it on to a stop has to be
    // harmless.
    owner->StopCoroutine(0);
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    owner->StopAllCoroutines();
    Step();
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(LiveCounter::live, 1);  // only the other owner's frame is left
}

// The ways an owner ends its routines.
struct OwnerCase {
    const char* name;
    std::function<void(Probe*)> act;
    int steps;  // a deferred destroy lets the routine run once more in that frame
};
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class OwnerStops : public Routines, public ::testing::WithParamInterface<OwnerCase> {};

// The owner sits under a parent so that one case can switch off the parent instead of the object
// itself. The routine has been resumed once when the action runs, so an immediate stop leaves the
// count at 1.
TEST_P(OwnerStops, TheRoutineAndFreesItsFrame) {
    auto* parent = GameObject::Create("parent");
    owner->gameObject()->SetParent(parent);
    int steps = 0;
    owner->StartCoroutine(Forever(&steps));
    Step();
    GetParam().act(owner);
    // Three more frames show that nothing resumes late, and give a deferred destroy the time to
    // take effect.
    Steps(3);
    EXPECT_EQ(steps, GetParam().steps);
    EXPECT_EQ(LiveCounter::live, 0);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Owner, OwnerStops,
    ::testing::Values(OwnerCase{"Disable", [](Probe* p) { p->set_enabled(false); }, 1},
                      OwnerCase{"Deactivate", [](Probe* p) { p->gameObject()->SetActive(false); }, 1},
                      OwnerCase{"DeactivateParent", [](Probe* p) { p->gameObject()->parent()->SetActive(false); }, 1},
                      OwnerCase{"Destroy", [](Probe* p) { Destroy(p->gameObject()); }, 2},
                      OwnerCase{"DestroyComponent", [](Probe* p) { Destroy(p); }, 2},
                      OwnerCase{"DestroyImmediate", [](Probe* p) { DestroyImmediate(p->gameObject()); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, ReEnablingDoesNotRestartAStoppedRoutine) {
    int steps = 0;
    owner->StartCoroutine(Forever(&steps));
    // No frame is stepped between the two calls. The routine must therefore be stopped by the
    // disabling itself, since a check made in the next frame would find the owner enabled again.
    owner->set_enabled(false);
    owner->set_enabled(true);
    Steps(2);
    EXPECT_EQ(steps, 0);
}

// It is the act of disabling that stops routines, not the disabled state: one started afterwards
// runs and is resumed normally. Deactivating the object must still reach it, although the
// behaviour is already disabled.
TEST_F(Routines, ARoutineOfADisabledBehaviourStopsWhenItsObjectIsDeactivated) {
    owner->set_enabled(false);
    int steps = 0;
    EXPECT_NE(owner->StartCoroutine(Forever(&steps)), 0u);  // allowed while the object is active
    Step();
    owner->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(LiveCounter::live, 0);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedAndTheRoutineNeverRuns) {
    owner->gameObject()->SetActive(false);
    Trace t;
    // Calling Steps3 only creates the routine, and its body waits for StartCoroutine to run it.
    // That is why a refused start leaves the trace empty instead of holding the first mark.
    EXPECT_EQ(owner->StartCoroutine(Steps3(&t)), 0u);
    EXPECT_TRUE(t.frames.empty());
    EXPECT_TRUE(Log().Contains("inactive", LogLevel::Warning));
}

// The handle comes in by pointer because it doesn't exist yet when the routine is created. It is
// read only after the first wait, when StartCoroutine has returned and the test has stored it.
Routine StopsItself(Probe* self, uint64_t* handle, int* after) {
    LiveCounter keep;
    co_await NextFrame{};
    self->StopCoroutine(*handle);
    ++*after;  // runs on to the next wait, then ends there
    co_await NextFrame{};
    ++*after;
}

TEST_F(Routines, ARoutineCanStopItself) {
    uint64_t h = 0;
    int after = 0;
    h = owner->StartCoroutine(StopsItself(owner, &h, &after));
    Steps(3);
    // One means that the code after the stop ran up to the next wait, and the code behind that
    // wait did not.
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(RoutineScheduler::IsRunning(h));
}

// After destroying its owner the body touches only the counter, which belongs to the test. The
// frame must survive until the next wait even with an immediate destroy, because its code is still
// running.
Routine DestroysOwner(Probe* self, bool immediate, int* after) {
    LiveCounter keep;
    co_await NextFrame{};
    if (immediate) DestroyImmediate(self->gameObject());
    else Destroy(self->gameObject());
    ++*after;
    co_await NextFrame{};
    ++*after;
}

TEST_F(Routines, ARoutineCanDestroyItsOwner) {
    for (bool immediate : {false, true}) {
        auto* p = GameObject::Create("p")->AddComponent<Probe>();
        // The raw pointer can't tell whether the object is gone, so the reference is what gets
        // tested after the destroy.
        Ref<Probe> ref(p);
        int after = 0;
        p->StartCoroutine(DestroysOwner(p, immediate, &after));
        Steps(3);
        EXPECT_EQ(after, 1) << immediate;
        EXPECT_FALSE(ref) << immediate;
    }
}

Routine CountSteps(int* steps) {
    LiveCounter keep;
    // Counts before its first wait, so even a child that is started and then dropped would leave a
    // trace.
    ++*steps;
    co_await NextFrame{};
    ++*steps;
}

Routine KillsOwnerThenNests(Probe* self, int* childSteps) {
    LiveCounter keep;
    DestroyImmediate(self->gameObject());  // in the first step, between frames
    co_await CountSteps(childSteps);       // stopped already: the child never starts
    ++*childSteps;
}

TEST_F(Routines, AnOwnerDestroyedInTheFirstStepEndsTheRoutineAtItsNextWait) {
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    int childSteps = 0;
    // The body never reached its end, but the routine is over by the time the call returns, so
    // there is no handle to give out.
    EXPECT_EQ(p->StartCoroutine(KillsOwnerThenNests(p, &childSteps)), 0u);
    Steps(2);
    EXPECT_EQ(childSteps, 0);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

// The flag picks where the exception leaves: inside StartCoroutine itself, or in a later frame
// while the scheduler resumes the routine.
Routine Throws(int* before, bool inFirstStep) {
    LiveCounter keep;
    ++*before;
    if (inFirstStep) throw std::runtime_error("at once");
    co_await NextFrame{};
    throw std::runtime_error("later");
}

TEST_F(Routines, AThrowingRoutineIsLoggedAndEndsAlone) {
    int before = 0, steps = 0;
    owner->StartCoroutine(Forever(&steps));
    // The exception does not reach the caller. It is logged, and the start returns 0 as for a
    // routine that has finished.
    EXPECT_EQ(owner->StartCoroutine(Throws(&before, true)), 0u);
    const uint64_t h = owner->StartCoroutine(Throws(&before, false));
    Steps(3);
    EXPECT_EQ(before, 2);
    // The endless routine was resumed in all three frames, so neither failure stopped its
    // neighbour on the same owner.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(RoutineScheduler::IsRunning(h));
    EXPECT_TRUE(Log().Contains("Routine of Probe on 'owner' failed: at once", LogLevel::Error));
    EXPECT_TRUE(Log().Contains("Routine of Probe on 'owner' failed: later", LogLevel::Error));
    owner->StopAllCoroutines();
}

TEST_F(Routines, AThrowingWaitConditionEndsItsRoutine) {
    auto bad = []() -> Routine {
        LiveCounter keep;
        // Here the exception comes out of the condition and not out of the routine's own code. It
        // has to be handled like any other failure of the routine, or the scheduler would stop
        // with it.
        co_await WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
    };
    owner->StartCoroutine(bad());
    Steps(2);
    EXPECT_TRUE(Log().Contains("bad condition", LogLevel::Error));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

// Nested routines.
Routine Child(std::vector<std::string>* log, int waits, bool fail) {
    LiveCounter keep;
    log->push_back("child in");
    for (int i = 0; i < waits; ++i) co_await NextFrame{};
    if (fail) throw std::runtime_error("child failed");
    log->push_back("child out " + std::to_string(Time::frameCount()));
}

// Both levels write to one log, so the order of their entries shows who ran when. The frame
// numbers tell whether the parent went on in the frame in which the child ended.
Routine Parent(std::vector<std::string>* log, int waits, bool fail, bool catchIt) {
    LiveCounter keep;
    log->push_back("parent in");
    if (catchIt) {
        try {
            co_await Child(log, waits, fail);
        } catch (const std::exception& e) {
            log->push_back(std::string("caught ") + e.what());
        }
    } else {
        co_await Child(log, waits, fail);
    }
    log->push_back("parent out " + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    log->push_back("parent end " + std::to_string(Time::frameCount()));
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    std::vector<std::string> log;
    owner->StartCoroutine(Parent(&log, 2, false, false));
    Steps(4);
    // The child waits twice and ends in frame 2. The parent goes on in that same frame, without
    // losing one for the return, and its own wait then ends in frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"parent in", "child in", "child out 2", "parent out 2",
                                             "parent end 3"}));
}

TEST_F(Routines, NestedRoutineWithoutWaitsGoesOnInTheSameStep) {
    std::vector<std::string> log;
    const uint64_t h = owner->StartCoroutine(Parent(&log, 0, false, false));
    // The child is done, but the parent has reached its own wait, so the start returns a live
    // handle.
    EXPECT_NE(h, 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"parent in", "child in", "child out 0", "parent out 0"}));
    Steps(2);
    EXPECT_EQ(log.back(), "parent end 1");
}

TEST_F(Routines, NestedExceptionReachesTheParent) {
    for (int waits : {0, 1}) {
        std::vector<std::string> caught, uncaught;
        // Frames keep counting from one round to the next, so expected frames are relative to this
        // start. In the second round base is 3 and the child waits once: the parent goes on in
        // frame 4 and ends in frame 5.
        const int base = Time::frameCount();
        owner->StartCoroutine(Parent(&caught, waits, true, true));
        owner->StartCoroutine(Parent(&uncaught, waits, true, false));
        Steps(3);
        EXPECT_EQ(caught, (std::vector<std::string>{"parent in", "child in", "caught child failed",
                                                    "parent out " + std::to_string(base + waits),
                                                    "parent end " + std::to_string(base + waits + 1)}))
            << waits;
        EXPECT_EQ(uncaught, (std::vector<std::string>{"parent in", "child in"})) << waits;
        // Both parents ran, so a count of one also shows that the caught failure was not logged as
        // a failed routine.
        EXPECT_EQ(Log().Count("failed: child failed"), 1u) << waits;  // logged once, by the parent
        // Without this the second round would count the first round's entry too.
        Log().Clear();
    }
}

TEST_F(Routines, StoppingTheParentStopsTheNestedRoutine) {
    std::vector<std::string> log;
    const uint64_t h = owner->StartCoroutine(Parent(&log, 100, false, false));
    Step();
    owner->StopCoroutine(h);
    // Checked before another frame is stepped: stopping the outer handle must free the parent's
    // and the child's frames at once.
    EXPECT_EQ(LiveCounter::live, 0);
    Steps(2);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(Routines, WaitForRoutineWaitsForAnotherHandle) {
    int steps = 0;
    const uint64_t other = owner->StartCoroutine(Forever(&steps));
    std::vector<int> resumed;
    auto waiter = [](uint64_t h, std::vector<int>* out) -> Routine {
        co_await WaitForRoutine(h);
        out->push_back(Time::frameCount());
    };
    owner->StartCoroutine(waiter(other, &resumed));
    Steps(2);
    EXPECT_TRUE(resumed.empty());
    owner->StopCoroutine(other);
    Steps(2);
    // The other routine is stopped after frame 2, and the waiter notices in frame 3. A stopped
    // routine counts as ended here, just like one that finished.
    EXPECT_EQ(resumed, std::vector<int>{3});
    owner->StartCoroutine(waiter(0, &resumed));  // no such routine: goes on at once
    EXPECT_EQ(resumed.size(), 2u);
}

}  // namespace
