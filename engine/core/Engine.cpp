/*
 * Drives the object lifecycle and the frame. Enabling a behaviour puts it on call lists, and Tick
 * walks them in a fixed order: fixed steps, starts, updates, routines, late updates, with hooks
 * between them and queued destroys at the end. Callbacks may enable, disable or destroy objects at
 * any point, so list entries are blanked rather than erased during a pass, and destroyed objects
 * stay in a graveyard until no frame or callback can still be using them. An exception in a
 * callback is logged and the rest goes on. All of this shares one unsynchronised state.
 */
#include "engine/core/Engine.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Routine.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {

// Behaviours that want a callback; removals leave a null hole that is compacted after the pass.
struct CallList {
    // Each behaviour stores its index here in a slot field, -1 when it is not listed, so it can be
    // removed without a search.
    std::vector<Behaviour*> items;
    bool dirty = false;
};

struct PendingDestroy {
    Ref<Object> obj;
    double at;
};

struct Hook {
    int id;
    Phase phase;
    // Boxed, so the function stays put while it runs even if the hook list grows.
    std::unique_ptr<std::function<void()>> fn;
    bool persistent;
    // Set instead of erasing while hooks run, since erasing would shift the entries under the
    // loop.
    bool removed = false;
};

struct EngineState {
    CallList update, fixed, late, start;
    // Depth of running passes; compaction waits until it is 0 because the passes hold indices into
    // the lists.
    int iterating = 0;
    std::vector<PendingDestroy> destroys;
    std::vector<Hook> hooks;
    int hookDepth = 0;
    bool hooksDirty = false;
    int nextHook = 0;
    std::vector<std::function<void()>> resetListeners;
    // Destroyed objects whose memory waits for the outermost callback to return.
    std::vector<std::unique_ptr<Object>> graveyard;
    // Emptied buffers of the passes above, kept so a frame destroying objects reuses their storage.
    std::vector<std::unique_ptr<Object>> graveyardSpare;
    std::vector<PendingDestroy> destroysSpare, laterSpare;
};

// Takes a kept buffer (empty, its capacity intact); a nested pass finds none and starts from zero.
template <typename T>
std::vector<T> TakeSpare(std::vector<T>& spare) {
    std::vector<T> v = std::move(spare);
    spare.clear();
    v.clear();
    return v;
}
// Gives a buffer back to be kept, when it is the larger one.
template <typename T>
void KeepSpare(std::vector<T>& spare, std::vector<T>&& v) {
    v.clear();
    // A nested pass may already have given back a buffer; the one with more capacity wins.
    if (v.capacity() > spare.capacity()) spare = std::move(v);
}

// Never freed: objects in static storage may still leave the lists at exit.
EngineState& St() {
    static auto* s = new EngineState();
    return *s;
}

void Add(CallList& list, Behaviour* b, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.items.size());
    list.items.push_back(b);
}

// Leaves a null at the slot, so no other behaviour's index changes and a running pass just skips
// it.
void Remove(CallList& list, int& slot) {
    if (slot < 0) return;
    if (static_cast<size_t>(slot) < list.items.size()) list.items[static_cast<size_t>(slot)] = nullptr;
    list.dirty = true;
    slot = -1;
}

// Closes the holes in order and rewrites the slots: [A, null, B] becomes [A, B], and B's slot goes
// from 2 to 1. Call order therefore stays the order of registration.
template <typename SlotOf>
void Compact(CallList& list, SlotOf slotOf) {
    if (!list.dirty || St().iterating > 0) return;
    size_t w = 0;
    for (size_t r = 0; r < list.items.size(); ++r) {
        Behaviour* b = list.items[r];
        if (!b) continue;
        slotOf(b) = static_cast<int>(w);
        list.items[w++] = b;
    }
    list.items.resize(w);
    list.dirty = false;
}

void LogCallbackError(const Behaviour* b, const char* what, const char* message) {
    Debug::LogError(fmt::format("Exception in {}.{} on '{}': {}", b->TypeName(), what, b->name(), message));
}

// Runs one lifecycle callback; an exception is logged and the frame goes on.
template <typename F>
void Call(Behaviour* b, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogCallbackError(b, what, e.what());
    } catch (...) {
        LogCallbackError(b, what, "unknown exception");
    }
}

// Same guard as Call, for code that belongs to no behaviour: hooks and reset listeners.
template <typename F>
void CallGuarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Exception in {}: {}", what, e.what()));
    } catch (...) {
        Debug::LogError(fmt::format("Exception in {}: unknown exception", what));
    }
}

}  // namespace

// Inside a frame even the last scope flushes nothing, as Tick may still hold pointers; its own
// scope does the flush after `inFrame_` is cleared.
Engine::DispatchScope::~DispatchScope() {
    if (--dispatchDepth_ == 0 && !inFrame_) FlushGraveyard();
}

void Engine::Bury(std::unique_ptr<Object> obj) {
    if (!obj) return;
    if (dispatchDepth_ > 0 || inFrame_) St().graveyard.push_back(std::move(obj));
    else obj.reset();
}

void Engine::FlushGraveyard() {
    auto& g = St().graveyard;
    // Destructors may bury more (a component's destructor destroying another object).
    while (!g.empty()) {
        // The graveyard is swapped out before it is cleared, so a destructor that buries another
        // object adds to a different vector from the one being emptied.
        auto batch = TakeSpare(St().graveyardSpare);
        batch.swap(g);
        batch.clear();
        KeepSpare(St().graveyardSpare, std::move(batch));
    }
}

// The `no...` flags are learned in Tick and stay set, so a behaviour enabled again does not rejoin
// a list whose method it lacks. A started one skips the start list, which keeps Start to a single
// call.
void Engine::Register(Behaviour* b) {
    EngineState& s = St();
    if (!b->started_) Add(s.start, b, b->startSlot_);
    if (!b->noUpdate_) Add(s.update, b, b->updateSlot_);
    if (!b->noFixedUpdate_) Add(s.fixed, b, b->fixedSlot_);
    if (!b->noLateUpdate_) Add(s.late, b, b->lateSlot_);
}

void Engine::Unregister(Behaviour* b) {
    EngineState& s = St();
    Remove(s.start, b->startSlot_);
    Remove(s.update, b->updateSlot_);
    Remove(s.fixed, b->fixedSlot_);
    Remove(s.late, b->lateSlot_);
}

void Engine::CompactLists() {
    EngineState& s = St();
    Compact(s.update, [](Behaviour* b) -> int& { return b->updateSlot_; });
    Compact(s.fixed, [](Behaviour* b) -> int& { return b->fixedSlot_; });
    Compact(s.late, [](Behaviour* b) -> int& { return b->lateSlot_; });
    Compact(s.start, [](Behaviour* b) -> int& { return b->startSlot_; });
}

size_t Engine::UpdateCount() {
    size_t n = 0;
    for (auto* b : St().update.items)
        if (b) ++n;
    return n;
}

// ---- Activation ------------------------------------------------------------------------------

void Engine::RefreshBehaviour(Behaviour* b) {
    // The scope keeps anything the callbacks destroy in memory, so `b` and its object can still be
    // read after each of them.
    DispatchScope scope;
    RefreshBehaviourImpl(b);
}

// Compares the wanted state with `lifeEnabled_` and runs only the callbacks for the difference, so
// calling it again without a change runs none. Objects outside a scene are left alone.
void Engine::RefreshBehaviourImpl(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!go || b->destroyed_ || go->destroyed_ || !go->IsInScene()) return;
    // Awake depends on the object being active, not on `enabled_`: a disabled behaviour on an
    // active object is awoken but gets no OnEnable.
    if (go->activeInHierarchy_ && !b->awoken_) {
        b->awoken_ = true;
        Call(b, "Awake", [b] { b->Awake(); });
        if (b->destroyed_ || go->destroyed_) return;
    }
    const bool want = go->activeInHierarchy_ && b->enabled_ && b->awoken_;
    if (want && !b->lifeEnabled_) {
        // The flag and the lists are updated before the callback, so an OnEnable that disables its
        // own behaviour finds a consistent state and is properly undone.
        b->lifeEnabled_ = true;
        Register(b);
        Call(b, "OnEnable", [b] { b->OnEnable(); });
    } else if (!want && b->lifeEnabled_) {
        b->lifeEnabled_ = false;
        Unregister(b);
        RoutineScheduler::StopAll(b);
        Call(b, "OnDisable", [b] { b->OnDisable(); });
        // The second stop catches routines that OnDisable itself started.
        RoutineScheduler::StopAll(b);  // a disabled behaviour runs no routine
    } else if (!go->activeInHierarchy_) {
        RoutineScheduler::StopAll(b);  // started while disabled, now deactivated
    }
}

void Engine::RefreshHierarchy(GameObject* go) {
    DispatchScope scope;
    RefreshHierarchyRec(go);
}

void Engine::RefreshHierarchyRec(GameObject* go) {
    if (!go || go->destroyed_) return;
    // An object is active only if its own flag and its whole chain of parents are: with
    // `activeSelf_` true under an inactive parent, `now` is false.
    const bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : true;
    const bool now = go->scene_ != nullptr && go->activeSelf_ && parentActive;
    const bool changed = now != go->activeInHierarchy_;
    go->activeInHierarchy_ = now;
    // An inactive subtree that stays inactive has nothing to do. An active one is walked even when
    // unchanged, so components and children added since then are awoken and enabled.
    if (!changed && !now) return;
    // Callbacks may add, remove or destroy objects while we walk: index, re-check the size, and
    // stop once this object itself is destroyed.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) RefreshBehaviourImpl(b);
        if (go->destroyed_) return;
    }
    for (size_t i = 0; i < go->children_.size(); ++i) {
        RefreshHierarchyRec(go->children_[i].get());
        if (go->destroyed_) return;
    }
}

// ---- Destruction -----------------------------------------------------------------------------

void Engine::DisableForDestroy(Behaviour* b) {
    // OnDisable runs while `destroyed_` is still false; the flag is set only once the behaviour
    // has left the lists and its routines are stopped.
    if (b->lifeEnabled_) {
        b->lifeEnabled_ = false;
        Unregister(b);
        RoutineScheduler::StopAll(b);
        Call(b, "OnDisable", [b] { b->OnDisable(); });
    }
    RoutineScheduler::StopAll(b);
    b->destroyed_ = true;
}

// First half of destroying a tree: OnDisable runs throughout it before any OnDestroy. The object
// is marked first, so a refresh triggered by one of these callbacks cannot enable its behaviours
// again.
void Engine::DisableTree(GameObject* go) {
    go->destroyed_ = true;
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get()); b && !b->destroyed_) DisableForDestroy(b);
    for (size_t i = 0; i < go->children_.size(); ++i) {
        GameObject* c = go->children_[i].get();
        if (!c->destroyed_) DisableTree(c);
    }
}

void Engine::DestroyTree(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (!b || !b->IsAlive()) continue;
        b->destroyed_ = true;
        // A behaviour that was never awoken gets no OnDestroy.
        if (b->awoken_) {
            b->awoken_ = false;  // OnDestroy once
            Call(b, "OnDestroy", [b] { b->OnDestroy(); });
        }
        RoutineScheduler::StopAll(b);  // OnDestroy may have started one
    }
    for (size_t i = 0; i < go->children_.size(); ++i) DestroyTree(go->children_[i].get());
}

// Comes after all callbacks of the tree, so OnDisable and OnDestroy run before any identity in it
// is released.
void Engine::ReleaseTree(GameObject* go) {
    for (auto& c : go->components_) static_cast<Object*>(c.get())->ReleaseIdentity();
    for (auto& ch : go->children_) ReleaseTree(ch.get());
    static_cast<Object*>(go)->ReleaseIdentity();
}

// Runs the callbacks, takes the object out of the list that owns it, then buries it. The children
// stay inside their parent and are freed along with it.
void Engine::DestroyNow(GameObject* go) {
    if (!go || go->destroyed_ || !go->IsAlive()) return;
    // With neither parent nor scene there is no list to take ownership from, so the call is
    // refused before any callback runs.
    if (!go->parent_ && !go->scene_) {
        Debug::LogError("Destroying the detached object '" + go->name + "' is not allowed; its owner frees it");
        return;
    }
    DispatchScope scope;
    DisableTree(go);
    DestroyTree(go);
    std::unique_ptr<GameObject> owned;
    auto take = [&](OwnedList<GameObject>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == go) {
                owned = std::move(list[i]);
                list.erase(list.begin() + static_cast<long>(i));
                return;
            }
    };
    // The parent is read after the callbacks, so an object that one of them moved is taken from
    // the list it is in now.
    if (go->parent_) take(go->parent_->children_);
    else if (go->scene_) take(go->scene_->roots_);
    ReleaseTree(go);
    Bury(std::move(owned));
}

void Engine::DestroyNow(Component* c) {
    if (!c || !c->IsAlive()) return;
    GameObject* go = c->gameObject();
    if (!go) return;
    if (c == go->transform()) {
        Debug::LogError("Destroying the Transform of '" + go->name + "' is not allowed");
        return;
    }
    // The destruction of the object already covers its components; erasing one here would disturb
    // the index loops walking the list.
    if (go->destroyed_) return;  // goes with its object
    DispatchScope scope;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->destroyed_) return;
        DisableForDestroy(b);
        if (b->awoken_) {
            b->awoken_ = false;
            Call(b, "OnDestroy", [b] { b->OnDestroy(); });
        }
        RoutineScheduler::StopAll(b);
    }
    static_cast<Object*>(c)->ReleaseIdentity();
    auto& list = go->components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            std::unique_ptr<Object> owned(list[i].release());
            list.erase(list.begin() + static_cast<long>(i));
            Bury(std::move(owned));
            return;
        }
}

void Engine::QueueDestroy(Object* obj, float delay) {
    if (!obj || !obj->IsAlive()) return;
    // Written as a negation so that NaN becomes 0 along with negative delays.
    if (!(delay > 0.f)) delay = 0.f;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (!go->parent_ && !go->scene_) {
            Debug::LogError("Destroying the detached object '" + go->name + "' is not allowed; its owner frees it");
            return;
        }
        if (go->destroyed_) return;
        if (delay == 0.f) {
            // Only immediate requests are merged. A delayed one sets no flag, so a later request
            // without delay still goes through and takes effect first.
            if (go->pendingDestroy_) return;
            go->pendingDestroy_ = true;
        }
    }
    // Stored as a point in time: a delay of 0.5 queued at 10.0 becomes due at the first
    // RunDestroys whose time is at least 10.5.
    St().destroys.push_back({Ref<Object>(obj), Time::timeAsDouble() + delay});
}

void Engine::RunDestroys() {
    auto& destroys = St().destroys;
    if (destroys.empty()) return;
    const double now = Time::timeAsDouble();
    // Requests not yet due are set aside until the loop ends; left in the queue, they would keep
    // it from ever being empty. What is still queued after 64 rounds waits for the next frame.
    std::vector<PendingDestroy> later = TakeSpare(St().laterSpare);
    // Destroying may queue more destroys; they go in this frame too (a bounded number of rounds).
    for (int round = 0; round < 64 && !destroys.empty(); ++round) {
        auto batch = TakeSpare(St().destroysSpare);
        batch.swap(destroys);
        bool any = false;
        for (auto& d : batch) {
            if (d.at > now) {
                later.push_back(std::move(d));
                continue;
            }
            any = true;
            DestroyImmediate(d.obj.get());
        }
        KeepSpare(St().destroysSpare, std::move(batch));
        // Nothing was destroyed in this round, so no callback can have queued more.
        if (!any) break;
    }
    for (auto& d : later) destroys.push_back(std::move(d));
    KeepSpare(St().laterSpare, std::move(later));
}

Scene* Engine::TargetScene() {
    // A scene under construction takes precedence over the active one.
    if (building_) return building_;
    return SceneManager::GetActiveScene();
}

// ---- Hooks -----------------------------------------------------------------------------------

int Engine::AddHook(Phase phase, std::function<void()> fn, bool persistent) {
    EngineState& s = St();
    int id = ++s.nextHook;
    s.hooks.push_back({id, phase, std::make_unique<std::function<void()>>(std::move(fn)), persistent});
    return id;
}

void Engine::AddResetListener(std::function<void()> fn) { St().resetListeners.push_back(std::move(fn)); }

// While hooks run, the entry is only flagged; the loop skips it from then on and the outermost
// RunHooks erases it.
void Engine::RemoveHook(int id) {
    EngineState& s = St();
    for (auto& h : s.hooks)
        if (h.id == id) h.removed = true;
    if (s.hookDepth == 0) std::erase_if(s.hooks, [](const Hook& h) { return h.removed; });
    else s.hooksDirty = true;
}

void Engine::RunHooks(Phase p) {
    EngineState& s = St();
    ++s.hookDepth;
    // The count is fixed up front, so a hook added by another hook first runs at the next call for
    // its phase.
    const size_t n = s.hooks.size();
    for (size_t i = 0; i < n; ++i) {
        Hook& h = s.hooks[i];
        if (h.removed || h.phase != p || !*h.fn) continue;
        // `h` may dangle once the called hook adds another and the vector grows, so only the boxed
        // function is used from here.
        std::function<void()>* fn = h.fn.get();  // stable even if the list grows meanwhile
        CallGuarded("a frame hook", [fn] { (*fn)(); });
    }
    if (--s.hookDepth == 0 && s.hooksDirty) {
        std::erase_if(s.hooks, [](const Hook& h) { return h.removed; });
        s.hooksDirty = false;
    }
}

// ---- The frame -------------------------------------------------------------------------------

void Engine::RunStarts() {
    EngineState& s = St();
    ++s.iterating;
    // New behaviours enabled by a Start join this pass (the list is re-read).
    for (size_t i = 0; i < s.start.items.size(); ++i) {
        Behaviour* b = s.start.items[i];
        if (!b) continue;
        // Taken off the list and marked as started before the call, so a Start that throws or
        // disables its behaviour is not repeated.
        Remove(s.start, b->startSlot_);
        if (b->started_ || !b->lifeEnabled_) continue;
        b->started_ = true;
        Call(b, "Start", [b] { b->Start(); });
    }
    --s.iterating;
    CompactLists();
}

// Advances one frame by `dt` real seconds. Negative, NaN and infinite values count as 0: the frame
// still runs, but time stands still.
void Engine::Tick(float dt) {
    if (inFrame_) {
        Debug::LogError("Engine::Tick called from inside a frame");
        return;
    }
    if (!(dt >= 0.f) || !std::isfinite(dt)) dt = 0.f;
    DispatchScope scope;
    inFrame_ = true;
    EngineState& s = St();

    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = dt;
    // The clamp comes before the scale and touches scaled time only: with a maximum of 0.1 and a
    // scale of 0.5, a dt of 0.3 adds 0.3 to unscaled time and 0.05 to scaled time.
    Time::deltaTime_ = std::min(dt, Time::maximumDeltaTime_) * Time::timeScale_;
    Time::unscaledTimeD_ += dt;
    Time::timeD_ += Time::deltaTime_;
    // The floats are derived from double totals, so small frame steps are not lost to rounding
    // after long play.
    Time::unscaledTime_ = static_cast<float>(Time::unscaledTimeD_);
    Time::time_ = static_cast<float>(Time::timeD_);
    Clock::OnFrame(dt);

    RunHooks(Phase::Input);

    // One pass over a call list. A behaviour whose class does not override the method marks itself
    // on its first call and leaves the list. Behaviours added meanwhile wait for the next pass.
    auto runPass = [&s](CallList& list, const char* what, void (Behaviour::*method)(), bool Behaviour::*skip,
                        int Behaviour::*slot) {
        ++s.iterating;
        const size_t n = list.items.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = list.items[i];
            if (!b) continue;
            Call(b, what, [b, method] { (b->*method)(); });
            // The call may have disabled or destroyed `b`, which blanks its entry; the comparison
            // avoids removing it a second time. Compaction is held off, so index i still refers to
            // the same entry.
            if (list.items[i] == b && b->*skip) Remove(list, b->*slot);
        }
        --s.iterating;
        CompactLists();
    };

    // Fixed steps from scaled time.
    accumulator_ += Time::deltaTime_;
    // A step of 0 turns fixed updates off; the loop below would never end with it.
    const double step = Time::fixedDeltaTime_;
    if (step > 0.0) {
        // Takes as many whole steps as fit and carries the rest: 0.05 accumulated at a step of
        // 0.02 gives two steps and leaves 0.01. The tolerance keeps rounding from delaying a step,
        // so 0.01999999 counts as full.
        while (accumulator_ + 1e-7 >= step) {
            accumulator_ -= step;
            Time::inFixed_ = true;
            Time::fixedTimeD_ += step;
            Time::fixedTime_ = static_cast<float>(Time::fixedTimeD_);
            // Repeated for each step, so a behaviour enabled in one step has its Start before its
            // first FixedUpdate in the next.
            RunStarts();
            runPass(s.fixed, "FixedUpdate", &Behaviour::FixedUpdate, &Behaviour::noFixedUpdate_,
                    &Behaviour::fixedSlot_);
            RunHooks(Phase::FixedStep);
            Time::inFixed_ = false;
        }
    }

    // Needed again here: a frame may take no fixed step, and the last step may have enabled new
    // behaviours.
    RunStarts();
    // Behaviours enabled during this pass get their first Update next frame, after Start.
    runPass(s.update, "Update", &Behaviour::Update, &Behaviour::noUpdate_, &Behaviour::updateSlot_);
    RunHooks(Phase::Update);

    // Routines resume after every Update and before LateUpdate, which thus sees the results of
    // both.
    RoutineScheduler::ResumeFrame();
    RunHooks(Phase::Animation);

    runPass(s.late, "LateUpdate", &Behaviour::LateUpdate, &Behaviour::noLateUpdate_, &Behaviour::lateSlot_);

    RunHooks(Phase::Tweens);
    RunHooks(Phase::EndOfFrame);
    RoutineScheduler::ResumeEndOfFrame();

    RunDestroys();
    // Cleared before pending scene work, so that runs outside the frame. The scope is still open,
    // so objects destroyed by it wait in the graveyard with the others.
    inFrame_ = false;
    SceneManager::ProcessPending();
    CompactLists();
}  // the scope frees what was destroyed in the frame

namespace {
// Gathers a snapshot, so callbacks can change the hierarchy without disturbing the walk. The
// caller's scope must already be open: it keeps the listed behaviours in memory if an earlier
// callback destroys them, and the checks in the loop then skip them.
void CollectBehaviours(std::vector<Behaviour*>& out) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) root->GetComponentsInChildren<Behaviour>(out, true);
}
}  // namespace

void Engine::SendApplicationPause(bool paused) {
    DispatchScope scope;
    std::vector<Behaviour*> bs;
    CollectBehaviours(bs);
    for (auto* b : bs)
        if (b->IsAlive() && b->awoken_ && !b->destroyed_)
            Call(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    // Set before the callbacks, so they already see the new state.
    focused_ = focused;
    DispatchScope scope;
    std::vector<Behaviour*> bs;
    CollectBehaviours(bs);
    for (auto* b : bs)
        if (b->IsAlive() && b->awoken_ && !b->destroyed_)
            Call(b, "OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
}

void Engine::Reset() {
    EngineState& s = St();
    // Cleared first, or the scope in `teardown` would not free what it destroys.
    inFrame_ = false;
    auto teardown = [&s] {
        DispatchScope scope;
        SceneManager::Reset();  // destroys every scene object (OnDisable / OnDestroy run)
        RoutineScheduler::Reset();
        s.destroys.clear();
    };
    teardown();
    // Done after the first teardown, so ordinary hooks added by its callbacks go too, but before
    // the listeners, so a hook that a listener adds stays.
    std::erase_if(s.hooks, [](const Hook& h) { return !h.persistent || h.removed; });
    s.hooksDirty = false;
    Time::Reset();
    accumulator_ = 0.0;
    building_ = nullptr;
    focused_ = true;
    for (size_t i = 0; i < s.resetListeners.size(); ++i) {
        // The copy is what runs: if the list grows, the stored function may move in the middle of
        // the call.
        auto fn = s.resetListeners[i];  // a listener may add listeners
        CallGuarded("a reset listener", fn);
    }
    // Whatever the listeners or the OnDestroy calls made goes too.
    teardown();
    // Every scene object is gone, so the lists hold only holes; clear them for good measure.
    for (auto* b : s.update.items) if (b) b->updateSlot_ = -1;
    for (auto* b : s.fixed.items) if (b) b->fixedSlot_ = -1;
    for (auto* b : s.late.items) if (b) b->lateSlot_ = -1;
    for (auto* b : s.start.items) if (b) b->startSlot_ = -1;
    // Cleared only after the slots are back at -1, since Add ignores a behaviour whose slot is
    // still set.
    for (CallList* list : {&s.update, &s.fixed, &s.late, &s.start}) {
        list->items.clear();
        list->dirty = false;
    }
    s.iterating = 0;
    // The listeners and the second teardown ran after the first reset and may have changed the
    // time settings.
    Time::Reset();
}

}  // namespace engine
