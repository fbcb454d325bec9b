#include "engine/tasks/Routine.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"

#include <unordered_map>
#include <vector>

namespace engine {

struct RoutineEntry : PooledObject {
    std::coroutine_handle<> h;
    PromiseBase* p = nullptr;
    Behaviour* owner = nullptr;
    uint64_t id = 0;
    RoutineEntry* parent = nullptr;  // waits for this entry to end
    RoutineEntry* child = nullptr;   // this entry waits for it
    bool dead = false;
    bool running = false;
    bool stopRequested = false;
};

namespace {

struct SchedulerState {
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    std::unordered_map<uint64_t, RoutineEntry*, std::hash<uint64_t>, std::equal_to<uint64_t>,
                       PoolAllocator<std::pair<const uint64_t, RoutineEntry*>>>
        byId;
    uint64_t nextId = 0;
    int passDepth = 0;
};

// Never freed: behaviours in static storage may still stop their routines at exit.
SchedulerState& S() {
    static auto* s = [] {
        auto* st = new SchedulerState();
        st->entries.reserve(64);
        st->byId.reserve(64);
        return st;
    }();
    return *s;
}

std::string Describe(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

void LogRoutineError(const RoutineEntry* e, const std::string& what) {
    if (e->owner)
        Debug::LogError("Routine of " + std::string(e->owner->TypeName()) + " on '" + e->owner->name() +
                        "' failed: " + what);
    else Debug::LogError("Routine failed: " + what);
}

void Disown(RoutineEntry* e) {
    if (!e->owner) return;
    RoutineScheduler::AddOwned(e->owner, -1);
    e->owner = nullptr;
    if (e->p) e->p->owner = nullptr;  // a nested routine started from here on has no owner to count
}

// Ends `e` now, with its nested child and the parent waiting on it (a nested chain is one
// routine). A running entry is only marked: it ends at its next wait, since its frame is executing.
void Release(RoutineEntry* e) {
    if (e->dead) return;
    if (e->running) {
        e->stopRequested = true;
        return;
    }
    e->dead = true;
    S().byId.erase(e->id);
    Disown(e);
    RoutineEntry* parent = e->parent;
    e->parent = nullptr;
    RoutineEntry* child = e->child;
    e->child = nullptr;
    if (e->h) {
        auto h = e->h;
        e->h = nullptr;
        h.destroy();
    }
    if (child) {
        child->parent = nullptr;
        Release(child);
    }
    if (parent && parent->child == e) {
        parent->child = nullptr;
        Release(parent);
    }
}

void Resume(RoutineEntry* e);

void Finish(RoutineEntry* e) {
    RoutineEntry* parent = e->parent;
    std::exception_ptr error = e->p ? e->p->error : nullptr;
    if (parent) {
        if (parent->child == e) parent->child = nullptr;
        e->parent = nullptr;
    }
    if (parent && !parent->dead) {
        parent->p->childError = error;  // the parent's co_await rethrows it
    } else if (error) {
        LogRoutineError(e, Describe(error));
    }
    Release(e);
    // A parent inside its own await (the child ended in its first step) goes on by itself.
    if (parent && !parent->dead && !parent->running && !parent->stopRequested &&
        parent->p->wait.kind == WaitState::Kind::Child) {
        parent->p->wait = {};
        Resume(parent);
    }
}

void Resume(RoutineEntry* e) {
    e->running = true;
    e->p->wait = {};
    e->h.resume();
    e->running = false;
    if (e->stopRequested) {
        Release(e);
        return;
    }
    if (e->h.done()) Finish(e);
}

bool Ready(RoutineEntry* e) {
    WaitState& w = e->p->wait;
    const int frame = Time::frameCount();
    switch (w.kind) {
        case WaitState::Kind::NextFrame:
        case WaitState::Kind::None: return frame > w.frame;
        case WaitState::Kind::Seconds: return frame > w.frame && Time::timeAsDouble() >= w.target;
        case WaitState::Kind::SecondsRealtime: return frame > w.frame && Time::unscaledTimeAsDouble() >= w.target;
        case WaitState::Kind::Until:
        case WaitState::Kind::While:
        case WaitState::Kind::Task: {
            if (w.kind != WaitState::Kind::Task && frame <= w.frame) return false;
            if (!w.pred) return true;
            try {
                const bool v = w.pred();
                return w.kind == WaitState::Kind::While ? !v : v;
            } catch (...) {
                LogRoutineError(e, "its wait condition threw: " + Describe(std::current_exception()));
                Release(e);
                return false;
            }
        }
        case WaitState::Kind::EndOfFrame:
        case WaitState::Kind::Child: return false;
    }
    return false;
}

void Compact() {
    SchedulerState& s = S();
    if (s.passDepth > 0) return;
    std::erase_if(s.entries, [](const std::unique_ptr<RoutineEntry>& e) { return e->dead; });
}

RoutineEntry* NewEntry(Behaviour* owner, std::coroutine_handle<> h, PromiseBase* p) {
    SchedulerState& s = S();
    auto e = std::make_unique<RoutineEntry>();
    e->h = h;
    e->p = p;
    e->owner = owner;
    e->id = ++s.nextId;
    p->entry = e.get();
    p->owner = owner;
    if (owner) RoutineScheduler::AddOwned(owner, 1);
    RoutineEntry* raw = e.get();
    s.byId[raw->id] = raw;
    s.entries.push_back(std::move(e));
    return raw;
}

}  // namespace

void LogTaskError(std::exception_ptr e) { Debug::LogError("Task failed: " + Describe(e)); }

namespace detail {
WaitState MakeWait(WaitState::Kind kind, double target, std::function<bool()> pred) {
    WaitState w;
    w.kind = kind;
    w.frame = Time::frameCount();
    if (kind == WaitState::Kind::Seconds) w.target = Time::timeAsDouble() + target;
    else if (kind == WaitState::Kind::SecondsRealtime) w.target = Time::unscaledTimeAsDouble() + target;
    w.pred = std::move(pred);
    return w;
}

void Suspend(PromiseBase& p, std::coroutine_handle<> h, WaitState w) {
    p.wait = std::move(w);
    if (!p.entry) RoutineScheduler::Adopt(h, &p);
}

bool StartNested(PromiseBase& parent, std::coroutine_handle<> parentHandle, std::coroutine_handle<> child,
                 PromiseBase* childPromise) {
    // Make sure the parent is scheduled (an eager task may not be yet), then run the child.
    parent.wait = MakeWait(WaitState::Kind::Child);
    if (!parent.entry) RoutineScheduler::Adopt(parentHandle, &parent);
    RoutineEntry* pe = parent.entry;
    if (pe->stopRequested) {
        // Stopped while it ran (its owner went): the child never starts, the parent ends here.
        child.destroy();
        return true;
    }
    // The parent is executing (it is inside this await), so nothing may resume or free it.
    const bool wasRunning = pe->running;
    pe->running = true;
    ++S().passDepth;
    const uint64_t id = RoutineScheduler::StartHandle(parent.owner, child, childPromise, pe);
    --S().passDepth;
    pe->running = wasRunning;
    if (id == 0) {
        parent.wait = {};
        return false;  // the child ended in its first step: go on at once
    }
    return true;
}
}  // namespace detail

uint64_t RoutineScheduler::Start(Behaviour* owner, Routine r) {
    auto h = r.Release();
    if (!h) return 0;
    return StartHandle(owner, h, &h.promise(), nullptr);
}

uint64_t RoutineScheduler::StartHandle(Behaviour* owner, std::coroutine_handle<> h, PromiseBase* p,
                                       RoutineEntry* parent) {
    RoutineEntry* e = NewEntry(owner, h, p);
    const uint64_t id = e->id;
    if (parent) {
        e->parent = parent;
        parent->child = e;
    }
    Engine::DispatchScope scope;  // the owner's memory stays while the first step runs
    ++S().passDepth;              // and so does the entry
    Resume(e);
    --S().passDepth;
    const bool alive = !e->dead;
    Compact();
    return alive ? id : 0;
}

void RoutineScheduler::Adopt(std::coroutine_handle<> h, PromiseBase* p) { NewEntry(nullptr, h, p); }

void RoutineScheduler::Stop(uint64_t handle) {
    auto& byId = S().byId;
    auto it = byId.find(handle);
    if (it == byId.end()) return;
    RoutineEntry* e = it->second;
    // The owner count drops now: the owner may be gone before a running entry reaches its wait.
    Disown(e);
    Release(e);
    Compact();
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    SchedulerState& s = S();
    ++s.passDepth;
    for (size_t i = 0; i < s.entries.size() && owner->routineCount_ > 0; ++i) {
        RoutineEntry* e = s.entries[i].get();
        if (e->dead || e->owner != owner) continue;
        Disown(e);
        Release(e);
    }
    --s.passDepth;
    Compact();
}

bool RoutineScheduler::IsRunning(uint64_t handle) {
    auto& byId = S().byId;
    auto it = byId.find(handle);
    return it != byId.end() && !it->second->stopRequested;
}

void RoutineScheduler::ResumeFrame() {
    SchedulerState& s = S();
    ++s.passDepth;
    // Routines started during the pass ran their first step already; they wait for the next frame.
    const size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = s.entries[i].get();
        if (e->dead || e->running || !Ready(e) || e->dead) continue;
        Resume(e);
    }
    --s.passDepth;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    SchedulerState& s = S();
    ++s.passDepth;
    const size_t n = s.entries.size();
    const int frame = Time::frameCount();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = s.entries[i].get();
        if (e->dead || e->running) continue;
        const WaitState& w = e->p->wait;
        if (w.kind == WaitState::Kind::EndOfFrame && frame >= w.frame) Resume(e);
    }
    --s.passDepth;
    Compact();
}

size_t RoutineScheduler::Count() { return S().byId.size(); }

void RoutineScheduler::AddOwned(Behaviour* owner, int delta) { owner->routineCount_ += delta; }
int RoutineScheduler::OwnedCount(const Behaviour* owner) { return owner->routineCount_; }

void RoutineScheduler::Reset() {
    SchedulerState& s = S();
    ++s.passDepth;
    // Destroying a frame may start routines (destructors of its locals); go until none is left.
    for (int round = 0; round < 16 && !s.byId.empty(); ++round)
        for (size_t i = 0; i < s.entries.size(); ++i) {
            RoutineEntry* e = s.entries[i].get();
            if (e->dead) continue;
            e->running = false;  // nothing runs while the engine resets
            Disown(e);
            Release(e);
        }
    --s.passDepth;
    s.entries.clear();
    s.byId.clear();
}

}  // namespace engine
