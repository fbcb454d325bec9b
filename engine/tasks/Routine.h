#pragma once
// Step-wise tasks on C++20 coroutines. A Routine is owned by a component: it runs synchronously up
// to its first wait and stops when its owner is disabled, deactivated or destroyed, or by handle.
//
//   Routine Blink(Ref<Image> img) { for (;;) { co_await WaitForSeconds(0.5f); ... } }
//   uint64_t h = component->StartCoroutine(Blink(img));
//
// g++ 12: take coroutine arguments by value and never make a capturing lambda a coroutine.
// An exception inside a routine is logged and ends that routine only. A nested routine
// (`co_await Child()`) runs under the same owner and stops with its parent; its exception is
// rethrown in the parent at the co_await.
//
// Waits: NextFrame, WaitForSeconds (scaled; 0 resumes next frame; time scale 0 freezes it),
// WaitForSecondsRealtime (unscaled), WaitForEndOfFrame, WaitUntil / WaitWhile (checked from the
// next frame on, after Update), a nested Routine, WaitForRoutine(handle), and Task<T>.
#include "engine/core/BlockPool.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Behaviour;
struct RoutineEntry;

struct WaitState {
    enum class Kind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, While, Child, Task };
    Kind kind = Kind::None;
    int frame = 0;       // frame the wait began in
    double target = 0;   // time to reach
    std::function<bool()> pred;
};

// Routine and task frames come from the block pool (class-level new/delete of the promise).
struct PromiseBase : PooledObject {
    WaitState wait;
    std::exception_ptr error;
    std::exception_ptr childError;  // from a nested routine, rethrown at its co_await
    RoutineEntry* entry = nullptr;  // set once the scheduler holds this coroutine
    Behaviour* owner = nullptr;
};

class Routine {
public:
    struct promise_type : PromiseBase {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    std::coroutine_handle<promise_type> Release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }

    // Awaiting a routine inside another runs it as a nested routine of the same owner.
    bool await_ready() const noexcept { return !h_; }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> parent);
    void await_resume();

private:
    std::coroutine_handle<promise_type> h_;
    PromiseBase* parent_ = nullptr;
};

// The scheduler that owns every running routine and task frame.
class RoutineScheduler {
public:
    // Starts `r` owned by `owner` (nullptr: unowned, e.g. a Task). Returns a handle, 0 when the
    // routine finished in its first step.
    static uint64_t Start(Behaviour* owner, Routine r);
    static uint64_t StartHandle(Behaviour* owner, std::coroutine_handle<> h, PromiseBase* p, RoutineEntry* parent);
    // Takes over a coroutine that suspended before being scheduled (eager Tasks).
    static void Adopt(std::coroutine_handle<> h, PromiseBase* p);
    // Stopping a routine that is running right now ends it at its next wait.
    static void Stop(uint64_t handle);
    static void StopAll(Behaviour* owner);
    static bool IsRunning(uint64_t handle);

    static void ResumeFrame();     // after Update
    static void ResumeEndOfFrame();
    static size_t Count();
    static void Reset();
    // Bookkeeping of how many routines a behaviour owns (lets StopAll skip the common case).
    static void AddOwned(Behaviour* owner, int delta);
    static int OwnedCount(const Behaviour* owner);
};

// Wait kinds.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};
// Resumes on the first frame after this one on which pred() is true (Until) or false (While).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};

// Waits until the routine with this handle has ended (at once when it is not running).
struct WaitForRoutine {
    explicit WaitForRoutine(uint64_t h) : handle(h) {}
    uint64_t handle;
    bool await_ready() const { return !RoutineScheduler::IsRunning(handle); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
};

namespace detail {
void Suspend(PromiseBase& p, std::coroutine_handle<> h, WaitState w);
WaitState MakeWait(WaitState::Kind kind, double target = 0, std::function<bool()> pred = {});
// Runs `child` as a nested routine of `parent`; false when it ended in its first step.
bool StartNested(PromiseBase& parent, std::coroutine_handle<> parentHandle, std::coroutine_handle<> child,
                 PromiseBase* childPromise);
}  // namespace detail

template <typename P>
void NextFrame::await_suspend(std::coroutine_handle<P> h) {
    detail::Suspend(h.promise(), h, detail::MakeWait(WaitState::Kind::NextFrame));
}
template <typename P>
void WaitForSeconds::await_suspend(std::coroutine_handle<P> h) {
    detail::Suspend(h.promise(), h, detail::MakeWait(WaitState::Kind::Seconds, seconds));
}
template <typename P>
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<P> h) {
    detail::Suspend(h.promise(), h, detail::MakeWait(WaitState::Kind::SecondsRealtime, seconds));
}
template <typename P>
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<P> h) {
    detail::Suspend(h.promise(), h, detail::MakeWait(WaitState::Kind::EndOfFrame));
}
template <typename P>
void WaitUntil::await_suspend(std::coroutine_handle<P> h) {
    detail::Suspend(h.promise(), h, detail::MakeWait(WaitState::Kind::Until, 0, std::move(pred)));
}
template <typename P>
void WaitWhile::await_suspend(std::coroutine_handle<P> h) {
    detail::Suspend(h.promise(), h, detail::MakeWait(WaitState::Kind::While, 0, std::move(pred)));
}

template <typename P>
void WaitForRoutine::await_suspend(std::coroutine_handle<P> h) {
    const uint64_t id = handle;
    detail::Suspend(h.promise(), h,
                    detail::MakeWait(WaitState::Kind::Until, 0, [id] { return !RoutineScheduler::IsRunning(id); }));
}

template <typename P>
bool Routine::await_suspend(std::coroutine_handle<P> parent) {
    PromiseBase& pp = parent.promise();
    parent_ = &pp;
    auto child = Release();
    return detail::StartNested(pp, parent, child, &child.promise());
}

inline void Routine::await_resume() {
    if (parent_ && parent_->childError) {
        auto e = parent_->childError;
        parent_->childError = nullptr;
        std::rethrow_exception(e);
    }
}

}  // namespace engine
