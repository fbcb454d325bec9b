/*
 * Tests a queue that lets other threads hand actions and routines to the main thread, where a
 * dispatcher component drains it once a frame. Entries run in enqueue order, and those added
 * during a drain join it. The queue is separate from the component: it keeps its entries while the
 * dispatcher is inactive or destroyed, until an engine reset empties it. Step advances one frame,
 * so the tests enqueue, step and then look at what ran.
 */
#include "engine/core/Time.h"
#include "engine/tasks/Routine.h"
#include "engine/testing/Harness.h"
#include "foundation/MainThreadDispatcher.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace KivFramework;

namespace {

class DispatcherTest : public engine::testing::EngineTest {
protected:
    // The dispatcher has to exist before a frame can drain the queue. The thread id is taken here
    // because the test body runs on this same thread.
    void SetUp() override {
        EngineTest::SetUp();
        dispatcher = MainThreadDispatcher::I();
        mainThread = std::this_thread::get_id();
    }
    MainThreadDispatcher* dispatcher = nullptr;
    std::thread::id mainThread;
};

// Spans two frames. The coroutine stores just the pointer, so the log must outlive the routine.
engine::Routine TwoSteps(std::vector<std::string>* log) {
    log->push_back("first step");
    co_await engine::NextFrame{};
    log->push_back("second step");
}

TEST_F(DispatcherTest, ActionsFromTwoThreadsRunOnTheMainThreadInEnqueueOrderTheNextFrame) {
    std::vector<int> ran;
    bool offMain = false;
    auto add = [&](int i) {
        // i is captured by value because the parameter is gone by the time the action runs; the
        // rest refers to locals that outlive the drain.
        return [&, i] {
            offMain = offMain || std::this_thread::get_id() != mainThread;
            ran.push_back(i);
        };
    };
    std::thread a([&] {
        for (int i = 0; i < 50; ++i) MainThreadDispatcher::Enqueue(add(i));
    });
    // Joining the first thread before starting the second fixes the overall order as 0 to 99.
    a.join();
    std::thread b([&] {
        for (int i = 50; i < 100; ++i) MainThreadDispatcher::Enqueue(add(i));
    });
    b.join();
    EXPECT_TRUE(ran.empty());  // nothing runs before the frame
    Step();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i);
    EXPECT_FALSE(offMain);
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(DispatcherTest, ConcurrentProducersLoseNothingAndKeepEachThreadsOrder) {
    constexpr int kPerThread = 2000;
    std::vector<std::pair<int, int>> ran;  // (thread, sequence)
    std::atomic<int> done{0};
    auto produce = [&](int t) {
        for (int i = 0; i < kPerThread; ++i) MainThreadDispatcher::Enqueue([&ran, t, i] { ran.emplace_back(t, i); });
        ++done;
    };
    std::thread a(produce, 0), b(produce, 1);
    while (done < 2) Step();  // drains while the producers are still filling the queue
    a.join();
    b.join();
    // A producer may have added entries after the last drain in the loop, so one more frame is
    // needed to collect them.
    Step();
    ASSERT_EQ(ran.size(), 2u * kPerThread);
    int next[2] = {0, 0};
    // The interleaving of the two threads is left open; each thread's own numbers must rise from 0
    // without gaps or repeats.
    for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++);
}

TEST_F(DispatcherTest, AnEntryEnqueuedDuringTheDrainRunsInTheSameDrain) {
    std::vector<std::string> order;
    int frameOfInner = -1;
    MainThreadDispatcher::Enqueue([&] {
        order.push_back("outer");
        MainThreadDispatcher::Enqueue([&] {
            order.push_back("inner");
            frameOfInner = engine::Time::frameCount();
        });
    });
    MainThreadDispatcher::Enqueue([&] { order.push_back("second"); });
    Step();
    // The inner entry goes to the back of the queue, behind "second", yet still runs in the
    // current frame.
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "second", "inner"}));
    EXPECT_EQ(frameOfInner, engine::Time::frameCount());
}

TEST_F(DispatcherTest, AThrowingActionIsLoggedAndTheRestRunNextFrame) {
    std::vector<int> ran;
    MainThreadDispatcher::Enqueue([&] { ran.push_back(1); });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("sdk callback broke"); });
    MainThreadDispatcher::Enqueue([&] { ran.push_back(3); });
    Step();
    // The exception ends this frame's drain, so 3 stays queued. The throwing entry is already off
    // the queue and does not run again.
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_TRUE(Log().Contains("sdk callback broke", engine::LogLevel::Error));
    Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(DispatcherTest, EachEntryIsATaskOfTheDispatcherThatEndsOneFrameLater) {
    std::vector<std::string> log;
    MainThreadDispatcher::Enqueue([&] { log.push_back("action"); });
    MainThreadDispatcher::Enqueue(TwoSteps(&log));
    Step();
    // The routine was created before the frame, but its first step comes after the action, so its
    // body does not start until the drain reaches it.
    EXPECT_EQ(log, (std::vector<std::string>{"action", "first step"}));
    // The plain action counts as a task as well, and it stays owned until the next frame even
    // though its work is done.
    EXPECT_EQ(engine::RoutineScheduler::OwnedCount(dispatcher), 2);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"action", "first step", "second step"}));
    EXPECT_EQ(engine::RoutineScheduler::OwnedCount(dispatcher), 0);
}

TEST_F(DispatcherTest, TheLiveInstanceIsReadableFromAnyThread) {
    std::atomic<MainThreadDispatcher*> seen{nullptr};
    std::thread([&] { seen = MainThreadDispatcher::InstanceFromAnyThread(); }).join();
    EXPECT_EQ(seen.load(), dispatcher);
    // Takes effect at once, with no Step, so the pointer for other threads must be cleared during
    // destruction.
    engine::DestroyImmediate(dispatcher->gameObject());
    EXPECT_EQ(MainThreadDispatcher::InstanceFromAnyThread(), nullptr);
}

TEST_F(DispatcherTest, AnEntryThatStopsTheDispatcherLeavesTheRestQueued) {
    std::vector<int> ran;
    MainThreadDispatcher::Enqueue([&] { dispatcher->gameObject()->SetActive(false); });
    MainThreadDispatcher::Enqueue([&] { ran.push_back(2); });
    Step();
    EXPECT_TRUE(ran.empty());
    // The drain checks after an entry whether the dispatcher is still active; the second entry
    // waits for reactivation instead of being lost.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 1u);
    dispatcher->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(DispatcherTest, ANewDispatcherTakesOverTheQueue) {
    std::vector<int> ran;
    engine::Destroy(dispatcher->gameObject());
    Step();
    MainThreadDispatcher::Enqueue([&] { ran.push_back(1); });
    Step();
    EXPECT_TRUE(ran.empty());  // nobody drains
    // Asking for the instance creates a new dispatcher, which drains what was queued while there
    // was none.
    EXPECT_NE(MainThreadDispatcher::I(), nullptr);
    Step();
    EXPECT_EQ(ran, std::vector<int>{1});
}

TEST_F(DispatcherTest, AFreshEngineDropsWhatWasQueued) {
    bool ran = false;
    MainThreadDispatcher::Enqueue([&] { ran = true; });
    engine::Engine::Reset();
    // Without a new dispatcher nothing would drain, and the test would pass even if the old entry
    // had survived the reset.
    MainThreadDispatcher::I();
    Step();
    EXPECT_FALSE(ran);
}

}  // namespace
