#pragma once
// The simulated SDKs' link to the frame: work their "background threads" would finish is run on the
// main thread in the Update phase of a later frame, before routines resume, so a routine polling an
// SDK task sees the result in the same frame it arrives. Everything pending is dropped at
// Engine::Reset.
#include "engine/tasks/Task.h"

#include <functional>
#include <type_traits>

namespace engine::sdk {

class SdkScheduler {
public:
    // Runs fn in the Update phase `frames` frames from now (at least 1: never synchronously).
    static void After(int frames, std::function<void()> fn);
    // Runs fn on the first Update phase, from the next frame on, in which ready() holds.
    static void When(std::function<bool()> ready, std::function<void()> fn);
    // The main-thread continuation of an SDK task: fn gets the finished task.
    template <typename T>
    static void ContinueWithOnMainThread(Task<T> task, std::type_identity_t<std::function<void(const Task<T>&)>> fn) {
        auto state = task.State();
        When([state] { return state->done; }, [task, fn = std::move(fn)] { fn(task); });
    }
    static size_t PendingCount();

private:
    static void Install();
    static void RunFrame();
};

}  // namespace engine::sdk
