#pragma once
// Step-wise tasks on C++20 coroutines. A Routine is owned by a component: it runs synchronously up
// to its first wait and stops when its owner is disabled, deactivated or destroyed, or by handle.
//
//   Routine Blink(Ref<Image> img) { for (;;) { co_await WaitForSeconds(0.5f); ... } }
//   uint64_t h = component->StartCoroutine(Blink(img));
//
// g++ 12: take coroutine arguments by value and never make a capturing lambda a coroutine.
// An exception inside a routine is logged and ends that routine only.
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

struct PromiseBase {
    WaitState wait;
    std::exception_ptr error;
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
    void await_resume() const noexcept {}

private:
    std::coroutine_handle<promise_type> h_;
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

namespace detail {
void Suspend(PromiseBase& p, std::coroutine_handle<> h, WaitState w);
WaitState MakeWait(WaitState::Kind kind, double target = 0, std::function<bool()> pred = {});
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
bool Routine::await_suspend(std::coroutine_handle<P> parent) {
    PromiseBase& pp = parent.promise();
    auto child = Release();
    PromiseBase* cp = &child.promise();
    // Make sure the parent is scheduled (an eager task may not be yet), then run the child.
    pp.wait = detail::MakeWait(WaitState::Kind::Child);
    if (!pp.entry) RoutineScheduler::Adopt(parent, &pp);
    uint64_t id = RoutineScheduler::StartHandle(pp.owner, child, cp, pp.entry);
    if (id == 0) {
        pp.wait = {};
        return false;  // the child finished in its first step: go on at once
    }
    return true;
}

}  // namespace engine
