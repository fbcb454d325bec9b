/*
 * One process-wide queue feeds routines to the dispatcher that is updating. Both Enqueue overloads
 * end in the same deque, plain actions being wrapped by ActionWrapper first. A failing action
 * raises gEntryFailed during its first step, and Drain reads the flag right after starting the
 * entry to decide whether to go on.
 */
#include "foundation/MainThreadDispatcher.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace KivFramework {
namespace {

// An entry owns the routine it will start; shared_ptr because std::function must be copyable.
using Entry = std::shared_ptr<engine::Routine>;

struct Queue {
    std::mutex mutex;
    std::deque<Entry> entries;
};

// Built on first use, which the language makes thread-safe, so enqueueing works before a
// dispatcher exists.
Queue& Q() {
    static Queue q;
    return q;
}

// Set (main thread only) by an action that threw during the current drain.
bool gEntryFailed = false;

void ListenForReset() {
    static std::once_flag once;
    std::call_once(once, [] {
        engine::Engine::AddResetListener([] {
            // Declared outside the locked block so the dropped routines are destroyed after the
            // unlock; a captured object whose destructor enqueues would otherwise lock the mutex
            // twice.
            std::deque<Entry> dropped;
            {
                std::lock_guard lock(Q().mutex);
                dropped.swap(Q().entries);
            }
        });
    });
}

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) { Enqueue(ActionWrapper(std::move(action))); }

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
    auto entry = std::make_shared<engine::Routine>(std::move(routine));
    std::lock_guard lock(Q().mutex);
    Q().entries.push_back(std::move(entry));
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(Q().mutex);
    return Q().entries.size();
}

engine::Routine MainThreadDispatcher::ActionWrapper(std::function<void()> action) {
    bool failed = false;
    try {
        if (action) action();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("MainThreadDispatcher: an action failed: ") + e.what());
        failed = true;
    } catch (...) {
        engine::Debug::LogError("MainThreadDispatcher: an action failed");
        failed = true;
    }
    // Handled after the catch blocks because co_await is not allowed inside one. A failed action
    // ends at once, without the one-frame wait.
    if (failed) {
        gEntryFailed = true;
        co_return;
    }
    co_await engine::NextFrame{};
}

void MainThreadDispatcher::Awake() {
    ListenForReset();
    MainThreadDispatcher* expected = nullptr;
    // Only an empty slot is claimed, so a second dispatcher leaves the first one published.
    sLive.compare_exchange_strong(expected, this, std::memory_order_acq_rel);
}

void MainThreadDispatcher::OnDestroy() {
    MainThreadDispatcher* expected = this;
    // Clears the slot only if this component holds it.
    sLive.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

void MainThreadDispatcher::Update() { Drain(); }

void MainThreadDispatcher::Drain() {
    gEntryFailed = false;
    const engine::Ref<MainThreadDispatcher> self(this);
    for (;;) {
        // An entry may have destroyed or deactivated the dispatcher: leave the rest queued.
        if (!self || !isActiveAndEnabled()) return;
        Entry entry;
        {
            std::lock_guard lock(Q().mutex);
            if (Q().entries.empty()) return;
            entry = std::move(Q().entries.front());
            Q().entries.pop_front();
        }
        // Runs unlocked, since the routine's first step may itself call Enqueue.
        StartCoroutine(std::move(*entry));
        if (gEntryFailed) {
            gEntryFailed = false;
            return;  // the rest run next frame
        }
    }
}

}  // namespace KivFramework
