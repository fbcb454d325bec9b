// Task<T>: asynchronous results awaited from routines and tasks, completed by coroutines or by a
// TaskCompletionSource, with failures carried to whoever awaits.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/Probe.h"

#include <stdexcept>
#include <string>

using namespace engine;
using enginetest::LiveCounter;
using enginetest::Probe;

namespace {

// Counts the live coroutine frames as the routine tests do, here for tasks. The owner is only
// needed for routines that await a task, since a task runs without one.
class Tasks : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LiveCounter::live = 0;
        owner = GameObject::Create("owner")->AddComponent<Probe>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        EXPECT_EQ(LiveCounter::live, 0);
    }
    Probe* owner = nullptr;
};

// The body starts when the function is called, so with 0 frames the returned task is already done.
Task<int> AddLater(int a, int b, int frames) {
    LiveCounter keep;
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    co_return a + b;
}

Task<int> Fails() {
    co_await NextFrame{};
    throw std::runtime_error("backend down");
}

Task<std::string> Chain() {
    // The first result feeds the second call: 1 + 2 gives 3 after one frame, then 3 + 10 gives 13
    // after two more. The test's four steps leave one spare.
    const int x = co_await AddLater(1, 2, 1);
    const int y = co_await AddLater(x, 10, 2);
    co_return std::to_string(y);
}

// The task is taken by value so that the routine's frame keeps its own handle while it waits. A
// failure comes out of the await as an exception and leaves the output value untouched.
Routine AwaitInt(Task<int> t, int* out, std::string* error) {
    try {
        *out = co_await t;
    } catch (const std::exception& e) {
        *error = e.what();
    }
}

TEST_F(Tasks, ATaskCoroutineStartsAtOnceAndCompletesLater) {
    auto ready = AddLater(2, 3, 0);
    EXPECT_TRUE(ready.IsDone());
    EXPECT_EQ(ready.Result(), 5);

    auto later = AddLater(2, 3, 2);
    EXPECT_FALSE(later.IsDone());
    EXPECT_EQ(later.Result(), 0);  // a default until done
    Step();
    EXPECT_FALSE(later.IsDone());
    Step();
    EXPECT_TRUE(later.IsDone());
    EXPECT_FALSE(later.IsFaulted());
    EXPECT_EQ(later.Result(), 5);
}

TEST_F(Tasks, TasksAwaitTasks) {
    auto t = Chain();
    Steps(4);
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), "13");
}

TEST_F(Tasks, ARoutineAwaitsATaskAndGetsItsValueOrItsError) {
    int value = 0;
    std::string error;
    owner->StartCoroutine(AwaitInt(AddLater(20, 22, 1), &value, &error));
    Steps(2);
    EXPECT_EQ(value, 42);

    owner->StartCoroutine(AwaitInt(Fails(), &value, &error));
    Steps(2);
    EXPECT_EQ(error, "backend down");
    // The failure is logged as well, although the routine caught it.
    EXPECT_TRUE(Log().Contains("Task failed: backend down", LogLevel::Error));
}

TEST_F(Tasks, CompletionSourceResumesTheAwaitingRoutineInTheNextFrame) {
    TaskCompletionSource<int> tcs;
    int value = 0;
    std::string error;
    owner->StartCoroutine(AwaitInt(tcs.GetTask(), &value, &error));
    Steps(3);
    EXPECT_EQ(value, 0);
    // Setting the result only marks the task as done. The awaiting routine doesn't run inside this
    // call, so the caller can go on before any code that depends on the result.
    EXPECT_TRUE(tcs.SetResult(7));
    EXPECT_FALSE(tcs.SetResult(8));  // only the first completion counts
    EXPECT_EQ(value, 0);
    Step();
    EXPECT_EQ(value, 7);
    EXPECT_EQ(tcs.GetTask().Result(), 7);

    TaskCompletionSource<int> failing;
    owner->StartCoroutine(AwaitInt(failing.GetTask(), &value, &error));
    EXPECT_TRUE(failing.SetException(std::make_exception_ptr(std::runtime_error("refused"))));
    // A failure also counts as the one completion, so a later result is refused and the task stays
    // faulted.
    EXPECT_FALSE(failing.SetResult(1));
    Step();
    EXPECT_EQ(error, "refused");
    EXPECT_TRUE(failing.GetTask().IsFaulted());
}

TEST_F(Tasks, VoidTasksAndAlreadyDoneTasks) {
    TaskCompletionSource<void> tcs;
    int resumed = 0;
    auto waitVoid = [](Task<void> t, int* out) -> Routine {
        co_await t;
        ++*out;
    };
    owner->StartCoroutine(waitVoid(tcs.GetTask(), &resumed));
    // Awaiting a finished task doesn't suspend, so this routine ends inside StartCoroutine while
    // the first one still waits.
    owner->StartCoroutine(waitVoid(Task<void>::Completed(), &resumed));
    EXPECT_EQ(resumed, 1);  // a done task does not wait
    tcs.SetResult();
    Step();
    EXPECT_EQ(resumed, 2);

    int value = 0;
    std::string error;
    owner->StartCoroutine(AwaitInt(Task<int>::FromResult(9), &value, &error));
    EXPECT_EQ(value, 9);
}

TEST_F(Tasks, AStoppedAwaiterLeavesTheTaskRunning) {
    TaskCompletionSource<int> tcs;
    int value = 0;
    std::string error;
    owner->StartCoroutine(AwaitInt(tcs.GetTask(), &value, &error));
    // The awaiting routine ends with its owner, but the source still holds the task. Completing it
    // later must not resume the dead routine, so the value stays 0 while the task itself is done.
    Destroy(owner->gameObject());
    Step();
    tcs.SetResult(3);
    Steps(2);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(tcs.GetTask().IsDone());
}

TEST_F(Tasks, ResetFreesTasksThatStillWait) {
    auto t = AddLater(1, 1, 100);
    Step();
    EXPECT_EQ(LiveCounter::live, 1);
    // The reset frees the frame of a task that is still waiting, even though the test holds a
    // handle to it. The handle stays usable and reports a task that never completed.
    Engine::Reset();
    EXPECT_EQ(LiveCounter::live, 0);
    EXPECT_FALSE(t.IsDone());
}

}  // namespace
