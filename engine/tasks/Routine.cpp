#include "engine/tasks/Routine.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"

#include <unordered_map>
#include <vector>

namespace engine {

struct RoutineEntry {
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

std::vector<std::unique_ptr<RoutineEntry>> gEntries;
std::unordered_map<uint64_t, RoutineEntry*> gById;
uint64_t gNextId = 0;
int gPassDepth = 0;

std::string Describe(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

void Release(RoutineEntry* e) {
    e->dead = true;
    gById.erase(e->id);
    if (e->owner) RoutineScheduler::AddOwned(e->owner, -1);
    if (e->child && e->child->parent == e) e->child->parent = nullptr;
    if (e->h) {
        auto h = e->h;
        e->h = nullptr;
        h.destroy();
    }
}

void Resume(RoutineEntry* e);

void Finish(RoutineEntry* e) {
    if (e->p && e->p->error) Debug::LogError("Routine failed: " + Describe(e->p->error));
    RoutineEntry* parent = e->parent;
    Release(e);
    if (parent && !parent->dead && parent->child == e) {
        parent->child = nullptr;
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

bool Ready(const RoutineEntry* e) {
    const WaitState& w = e->p->wait;
    const int frame = Time::frameCount();
    switch (w.kind) {
        case WaitState::Kind::NextFrame:
        case WaitState::Kind::None: return frame > w.frame;
        case WaitState::Kind::Seconds: return frame > w.frame && Time::timeAsDouble() >= w.target;
        case WaitState::Kind::SecondsRealtime: return frame > w.frame && Time::unscaledTimeAsDouble() >= w.target;
        case WaitState::Kind::Until: return frame > w.frame && w.pred && w.pred();
        case WaitState::Kind::While: return frame > w.frame && (!w.pred || !w.pred());
        case WaitState::Kind::Task: return w.pred && w.pred();
        case WaitState::Kind::EndOfFrame:
        case WaitState::Kind::Child: return false;
    }
    return false;
}

void Compact() {
    if (gPassDepth > 0) return;
    std::erase_if(gEntries, [](const std::unique_ptr<RoutineEntry>& e) { return e->dead; });
}

RoutineEntry* NewEntry(Behaviour* owner, std::coroutine_handle<> h, PromiseBase* p) {
    auto e = std::make_unique<RoutineEntry>();
    e->h = h;
    e->p = p;
    e->owner = owner;
    e->id = ++gNextId;
    p->entry = e.get();
    p->owner = owner;
    if (owner) RoutineScheduler::AddOwned(owner, 1);
    RoutineEntry* raw = e.get();
    gById[raw->id] = raw;
    gEntries.push_back(std::move(e));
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
    ++gPassDepth;  // keep the entry alive while its first step runs
    Resume(e);
    --gPassDepth;
    const bool alive = !e->dead;
    Compact();
    return alive ? id : 0;
}

void RoutineScheduler::Adopt(std::coroutine_handle<> h, PromiseBase* p) { NewEntry(nullptr, h, p); }

void RoutineScheduler::Stop(uint64_t handle) {
    auto it = gById.find(handle);
    if (it == gById.end()) return;
    RoutineEntry* e = it->second;
    if (e->running) {
        e->stopRequested = true;
        return;
    }
    Release(e);
    Compact();
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    for (size_t i = 0; i < gEntries.size(); ++i) {
        RoutineEntry* e = gEntries[i].get();
        if (e->dead || e->owner != owner) continue;
        if (e->running) e->stopRequested = true;
        else Release(e);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(uint64_t handle) { return gById.count(handle) != 0; }

void RoutineScheduler::ResumeFrame() {
    ++gPassDepth;
    const size_t n = gEntries.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = gEntries[i].get();
        if (e->dead || e->running || !Ready(e)) continue;
        Resume(e);
    }
    --gPassDepth;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++gPassDepth;
    const size_t n = gEntries.size();
    const int frame = Time::frameCount();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = gEntries[i].get();
        if (e->dead || e->running) continue;
        const WaitState& w = e->p->wait;
        if (w.kind == WaitState::Kind::EndOfFrame && frame >= w.frame) Resume(e);
    }
    --gPassDepth;
    Compact();
}

size_t RoutineScheduler::Count() { return gById.size(); }

void RoutineScheduler::AddOwned(Behaviour* owner, int delta) { owner->routineCount_ += delta; }
int RoutineScheduler::OwnedCount(const Behaviour* owner) { return owner->routineCount_; }

void RoutineScheduler::Reset() {
    ++gPassDepth;
    for (auto& e : gEntries)
        if (!e->dead) {
            e->owner = nullptr;  // owners are going away with the engine
            Release(e.get());
        }
    --gPassDepth;
    gEntries.clear();
    gById.clear();
}

}  // namespace engine
