#pragma once
// Hands work from other threads (SDK callbacks, finished background jobs) to the main thread.
// Any thread may Enqueue; the queue lives outside the component, under a mutex, so enqueueing never
// touches scene objects. Once per frame, in its Update, the dispatcher drains the queue: it takes
// one entry under the lock and runs it with the lock released, until the queue is empty, so an entry
// the main thread enqueues during the drain runs in the same drain and no entry ever runs while a
// lock another thread needs is held. Each entry starts a step-wise task owned by the dispatcher; an
// action runs in that task's first step and the task ends one frame later. An action that throws is
// logged, and the entries behind it wait for the next frame; a routine entry that fails is logged by
// the task system and ends on its own.
#include "engine/tasks/Routine.h"
#include "foundation/SingletonComponent.h"

#include <atomic>
#include <cstddef>
#include <functional>

namespace KivFramework {

class MainThreadDispatcher : public SingletonComponent<MainThreadDispatcher> {
    ENGINE_COMPONENT(MainThreadDispatcher)

    // Callable from any thread (static: a caller never needs to dereference the component).
    static void Enqueue(std::function<void()> action);
    static void Enqueue(engine::Routine routine);

    // The live dispatcher or nullptr, readable from any thread. Only the main thread may use the
    // component it points to.
    static MainThreadDispatcher* InstanceFromAnyThread() { return sLive.load(std::memory_order_acquire); }

    // A routine whose first step invokes `action` and then waits one frame.
    static engine::Routine ActionWrapper(std::function<void()> action);

    // Entries waiting for a drain (any thread).
    static size_t PendingCount();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Drain();

    static inline std::atomic<MainThreadDispatcher*> sLive{nullptr};
};

}  // namespace KivFramework
