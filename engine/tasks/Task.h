/*
 * Carries one result from whoever produces it to whoever awaits it through a shared TaskState. The
 * producer is either a coroutine's promise or a TaskCompletionSource; each Task is a handle on the
 * same state. A producer stores the value or error and then sets done, and an awaiter that finds
 * done unset suspends with a predicate that reads that flag. Completing a task therefore runs no
 * waiting code itself. The void specialisations follow the same path without a value.
 */
#pragma once
// Task<T>: an asynchronous result (backend calls, downloads) that resumes on the main thread.
// A function returning Task<T> is a coroutine that starts at once and may wait like a routine; a
// TaskCompletionSource<T> completes one from a callback. Routines and tasks `co_await` a task; a
// faulted task rethrows its exception there. Main thread only: completions from other threads go
// through the main-thread dispatcher first.
#include "engine/tasks/Routine.h"

#include <memory>
#include <optional>

namespace engine {

void LogTaskError(std::exception_ptr e);

// Held by shared_ptr on both sides, so the result outlives the coroutine frame and any single Task
// handle. The fields have no lock.
template <typename T>
struct TaskState {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};

template <>
struct TaskState<void> {
    bool done = false;
    std::exception_ptr error;
};

template <typename T>
class Task;

namespace detail {
// Decides who frees a finished task's frame. With no entry, await_ready is true, the coroutine
// runs off its end and the frame is destroyed automatically. With an entry, it stays suspended at
// the end so the scheduler's handle remains valid.
struct TaskFinalAwaiter {
    PromiseBase* p;
    // A task that never waited was never scheduled: let its frame go at once.
    bool await_ready() const noexcept { return p->entry == nullptr; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

template <typename T>
struct TaskPromiseCommon : PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    TaskFinalAwaiter final_suspend() noexcept { return {this}; }
    // The exception goes into the shared state, not PromiseBase::error, so awaiters can find it.
    // It is logged here even if an awaiter later catches it.
    void unhandled_exception() {
        state->error = std::current_exception();
        state->done = true;
        LogTaskError(state->error);
    }
};
}  // namespace detail

template <typename T>
class Task {
public:
    struct promise_type : detail::TaskPromiseCommon<T> {
        // Called before the body starts, so the returned Task already shares the state even when
        // the body finishes at once and its frame is gone.
        Task get_return_object() { return Task(this->state); }
        void return_value(T v) {
            this->state->value = std::move(v);
            this->state->done = true;
        }
    };

    // Starts pending with a state of its own, so awaiting it waits until something sets done
    // through State().
    Task() : state_(std::make_shared<TaskState<T>>()) {}
    explicit Task(std::shared_ptr<TaskState<T>> s) : state_(std::move(s)) {}
    // Already done, so co_await continues without suspending.
    static Task FromResult(T v) {
        auto s = std::make_shared<TaskState<T>>();
        s->value = std::move(v);
        s->done = true;
        return Task(s);
    }
    static Task FromException(std::exception_ptr e) {
        auto s = std::make_shared<TaskState<T>>();
        s->error = std::move(e);
        s->done = true;
        return Task(s);
    }

    bool IsDone() const { return state_->done; }
    bool IsFaulted() const { return state_->error != nullptr; }
    // The result; a default value while not done or after a failure.
    T Result() const { return state_->value ? *state_->value : T{}; }
    const std::shared_ptr<TaskState<T>>& State() const { return state_; }

    bool await_ready() const noexcept { return state_->done; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        // The predicate holds its own reference to the state, so it doesn't depend on this Task
        // object staying alive.
        auto s = state_;
        detail::Suspend(h.promise(), h, detail::MakeWait(WaitState::Kind::Task, 0, [s] { return s->done; }));
    }
    // The error is checked before the value. The value is copied out, not moved, so several
    // awaiters of one task each get it; T must be copyable and default-constructible.
    T await_resume() const {
        if (state_->error) std::rethrow_exception(state_->error);
        return state_->value ? *state_->value : T{};
    }

private:
    std::shared_ptr<TaskState<T>> state_;
};

template <>
class Task<void> {
public:
    struct promise_type : detail::TaskPromiseCommon<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->done = true; }
    };
    Task() : state_(std::make_shared<TaskState<void>>()) {}
    explicit Task(std::shared_ptr<TaskState<void>> s) : state_(std::move(s)) {}
    static Task Completed() {
        auto s = std::make_shared<TaskState<void>>();
        s->done = true;
        return Task(s);
    }
    bool IsDone() const { return state_->done; }
    bool IsFaulted() const { return state_->error != nullptr; }
    bool await_ready() const noexcept { return state_->done; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto s = state_;
        detail::Suspend(h.promise(), h, detail::MakeWait(WaitState::Kind::Task, 0, [s] { return s->done; }));
    }
    void await_resume() const {
        if (state_->error) std::rethrow_exception(state_->error);
    }
    const std::shared_ptr<TaskState<void>>& State() const { return state_; }

private:
    std::shared_ptr<TaskState<void>> state_;
};

// All tasks from GetTask share this state, whether taken before or after completion.
template <typename T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(state_); }
    // Only the first completion counts.
    bool SetResult(T v) {
        if (state_->done) return false;
        state_->value = std::move(v);
        state_->done = true;
        return true;
    }
    // Shares the done flag with SetResult, so a late failure can't replace a result: it returns
    // false and changes nothing. Pass a non-null pointer, because IsFaulted and the rethrow both
    // test the pointer itself.
    bool SetException(std::exception_ptr e) {
        if (state_->done) return false;
        state_->error = std::move(e);
        state_->done = true;
        return true;
    }
    bool IsDone() const { return state_->done; }

private:
    std::shared_ptr<TaskState<T>> state_;
};

template <>
class TaskCompletionSource<void> {
public:
    TaskCompletionSource() : state_(std::make_shared<TaskState<void>>()) {}
    Task<void> GetTask() const { return Task<void>(state_); }
    bool SetResult() {
        if (state_->done) return false;
        state_->done = true;
        return true;
    }
    bool SetException(std::exception_ptr e) {
        if (state_->done) return false;
        state_->error = std::move(e);
        state_->done = true;
        return true;
    }
    bool IsDone() const { return state_->done; }

private:
    std::shared_ptr<TaskState<void>> state_;
};

}  // namespace engine
