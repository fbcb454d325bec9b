#include "engine/core/Engine.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Routine.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// Behaviours that want a callback; removals leave a null hole that is compacted after the pass.
struct CallList {
    std::vector<Behaviour*> items;
    bool dirty = false;
};

CallList gUpdate, gFixed, gLate, gStart;
int gIterating = 0;

struct PendingDestroy {
    Ref<Object> obj;
    double at;
};
std::vector<PendingDestroy> gDestroys;

struct Hook {
    int id;
    Phase phase;
    std::function<void()> fn;
    bool persistent;
};
std::vector<Hook> gHooks;
std::vector<std::function<void()>> gResetListeners;
int gNextHook = 0;

void Add(CallList& list, Behaviour* b, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.items.size());
    list.items.push_back(b);
}

void Remove(CallList& list, int& slot) {
    if (slot < 0) return;
    list.items[static_cast<size_t>(slot)] = nullptr;
    list.dirty = true;
    slot = -1;
}

template <typename SlotOf>
void Compact(CallList& list, SlotOf slotOf) {
    if (!list.dirty || gIterating > 0) return;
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

}  // namespace

void Engine::Register(Behaviour* b) {
    if (!b->started_) Add(gStart, b, b->startSlot_);
    if (!b->noUpdate_) Add(gUpdate, b, b->updateSlot_);
    if (!b->noFixedUpdate_) Add(gFixed, b, b->fixedSlot_);
    if (!b->noLateUpdate_) Add(gLate, b, b->lateSlot_);
}

void Engine::Unregister(Behaviour* b) {
    Remove(gStart, b->startSlot_);
    Remove(gUpdate, b->updateSlot_);
    Remove(gFixed, b->fixedSlot_);
    Remove(gLate, b->lateSlot_);
}

void Engine::CompactLists() {
    Compact(gUpdate, [](Behaviour* b) -> int& { return b->updateSlot_; });
    Compact(gFixed, [](Behaviour* b) -> int& { return b->fixedSlot_; });
    Compact(gLate, [](Behaviour* b) -> int& { return b->lateSlot_; });
    Compact(gStart, [](Behaviour* b) -> int& { return b->startSlot_; });
}

size_t Engine::UpdateCount() {
    size_t n = 0;
    for (auto* b : gUpdate.items)
        if (b) ++n;
    return n;
}

void Engine::RefreshBehaviour(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!go || b->destroyed_ || !go->IsInScene()) return;
    if (go->activeInHierarchy() && !b->awoken_) {
        b->awoken_ = true;
        b->Awake();
        if (b->destroyed_) return;
    }
    const bool want = go->activeInHierarchy() && b->enabled_ && b->awoken_;
    if (want && !b->lifeEnabled_) {
        b->lifeEnabled_ = true;
        Register(b);
        b->OnEnable();
    } else if (!want && b->lifeEnabled_) {
        b->lifeEnabled_ = false;
        Unregister(b);
        RoutineScheduler::StopAll(b);
        b->OnDisable();
    }
}

void Engine::RefreshHierarchy(GameObject* go) {
    if (!go || go->destroyed_) return;
    const bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : true;
    const bool now = go->scene_ != nullptr && go->activeSelf_ && parentActive;
    const bool changed = now != go->activeInHierarchy_;
    go->activeInHierarchy_ = now;
    if (changed || now) {
        // Components may add or remove components while we walk: index, and re-check the size.
        for (size_t i = 0; i < go->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) RefreshBehaviour(b);
    }
    if (!changed && !now) return;
    for (size_t i = 0; i < go->children_.size(); ++i) RefreshHierarchy(go->children_[i].get());
}

void Engine::CallOnDestroyTree(GameObject* go) {
    go->destroyed_ = true;
    for (size_t i = 0; i < go->children_.size(); ++i) CallOnDestroyTree(go->children_[i].get());
    for (size_t i = 0; i < go->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (!b || b->destroyed_) continue;
        if (b->lifeEnabled_) {
            b->lifeEnabled_ = false;
            Unregister(b);
            b->OnDisable();
        }
        RoutineScheduler::StopAll(b);
        b->destroyed_ = true;
        if (b->awoken_) b->OnDestroy();
        RoutineScheduler::StopAll(b);  // OnDestroy may have started one
    }
}

void Engine::DestroyNow(GameObject* go) {
    if (!go || go->destroyed_) return;
    CallOnDestroyTree(go);
    std::unique_ptr<GameObject> owned;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == go) {
                owned = std::move(list[i]);
                list.erase(list.begin() + static_cast<long>(i));
                return;
            }
    };
    if (go->parent_) take(go->parent_->children_);
    else if (go->scene_) take(go->scene_->roots_);
    // A detached root is owned by its creator; it is only marked destroyed.
    owned.reset();
}

void Engine::DestroyNow(Component* c) {
    if (!c) return;
    GameObject* go = c->gameObject();
    if (!go) return;
    if (c == go->transform()) {
        Debug::LogError("Destroying the Transform of '" + go->name + "' is not allowed");
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->destroyed_) return;
        if (b->lifeEnabled_) {
            b->lifeEnabled_ = false;
            Unregister(b);
            b->OnDisable();
        }
        RoutineScheduler::StopAll(b);
        b->destroyed_ = true;
        if (b->awoken_) b->OnDestroy();
        RoutineScheduler::StopAll(b);
    }
    auto& list = go->components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            auto owned = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            return;
        }
}

void Engine::QueueDestroy(Object* obj, float delay) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->pendingDestroy_ && delay <= 0.f) return;
        if (delay <= 0.f) go->pendingDestroy_ = true;
    }
    gDestroys.push_back({Ref<Object>(obj), Time::timeAsDouble() + std::max(0.f, delay)});
    if (!inFrame_ && delay <= 0.f) RunDestroys();
}

void Engine::RunDestroys() {
    if (gDestroys.empty()) return;
    const double now = Time::timeAsDouble();
    std::vector<PendingDestroy> later;
    // Destroying may queue more destroys; loop until none is due.
    while (!gDestroys.empty()) {
        auto batch = std::move(gDestroys);
        gDestroys.clear();
        bool any = false;
        for (auto& d : batch) {
            if (d.at > now) {
                later.push_back(std::move(d));
                continue;
            }
            any = true;
            DestroyImmediate(d.obj.get());
        }
        if (!any) break;
    }
    for (auto& d : later) gDestroys.push_back(std::move(d));
}

Scene* Engine::TargetScene() {
    if (building_) return building_;
    return SceneManager::GetActiveScene();
}

int Engine::AddHook(Phase phase, std::function<void()> fn, bool persistent) {
    int id = ++gNextHook;
    gHooks.push_back({id, phase, std::move(fn), persistent});
    return id;
}

void Engine::AddResetListener(std::function<void()> fn) { gResetListeners.push_back(std::move(fn)); }

void Engine::RemoveHook(int id) {
    std::erase_if(gHooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(Phase p) {
    for (size_t i = 0; i < gHooks.size(); ++i)
        if (gHooks[i].phase == p) {
            auto fn = gHooks[i].fn;
            fn();
        }
}

void Engine::RunStarts() {
    ++gIterating;
    for (size_t i = 0; i < gStart.items.size(); ++i) {
        Behaviour* b = gStart.items[i];
        if (!b) continue;
        Remove(gStart, b->startSlot_);
        if (b->started_ || !b->lifeEnabled_) continue;
        b->started_ = true;
        b->Start();
    }
    --gIterating;
    CompactLists();
}

namespace {
template <typename Call>
void RunList(CallList& list, Call call) {
    ++gIterating;
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list.items[i];
        if (b) call(b);
    }
    --gIterating;
}
}  // namespace

void Engine::Tick(float dt) {
    if (inFrame_) {
        Debug::LogError("Engine::Tick called from inside a frame");
        return;
    }
    inFrame_ = true;
    if (dt < 0.f) dt = 0.f;
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = dt;
    Time::deltaTime_ = std::min(dt, Time::maximumDeltaTime_) * Time::timeScale_;
    Time::unscaledTimeD_ += dt;
    Time::timeD_ += Time::deltaTime_;
    Time::unscaledTime_ = static_cast<float>(Time::unscaledTimeD_);
    Time::time_ = static_cast<float>(Time::timeD_);
    Clock::OnFrame(dt);

    RunHooks(Phase::Input);

    // Fixed steps from scaled time.
    accumulator_ += Time::deltaTime_;
    const double step = Time::fixedDeltaTime_;
    if (step > 0.0) {
        while (accumulator_ + 1e-7 >= step) {
            accumulator_ -= step;
            Time::inFixed_ = true;
            Time::fixedTime_ += static_cast<float>(step);
            RunStarts();
            RunList(gFixed, [](Behaviour* b) {
                if (!b->lifeEnabled_) return;
                b->FixedUpdate();
                if (b->noFixedUpdate_) Remove(gFixed, b->fixedSlot_);
            });
            CompactLists();
            RunHooks(Phase::FixedStep);
            Time::inFixed_ = false;
        }
    }

    RunStarts();
    RunList(gUpdate, [](Behaviour* b) {
        if (!b->lifeEnabled_) return;
        b->Update();
        if (b->noUpdate_) Remove(gUpdate, b->updateSlot_);
    });
    CompactLists();
    RunHooks(Phase::Update);

    RoutineScheduler::ResumeFrame();
    RunHooks(Phase::Animation);

    RunList(gLate, [](Behaviour* b) {
        if (!b->lifeEnabled_) return;
        b->LateUpdate();
        if (b->noLateUpdate_) Remove(gLate, b->lateSlot_);
    });
    CompactLists();

    RunHooks(Phase::Tweens);
    RunHooks(Phase::EndOfFrame);
    RoutineScheduler::ResumeEndOfFrame();

    RunDestroys();
    inFrame_ = false;
    SceneManager::ProcessPending();
    CompactLists();
}

void Engine::SendApplicationPause(bool paused) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) {
            std::vector<Behaviour*> bs;
            root->GetComponentsInChildren<Behaviour>(bs, true);
            for (auto* b : bs)
                if (b->awoken_ && !b->destroyed_) b->OnApplicationPause(paused);
        }
}

void Engine::SendApplicationFocus(bool focused) {
    focused_ = focused;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) {
            std::vector<Behaviour*> bs;
            root->GetComponentsInChildren<Behaviour>(bs, true);
            for (auto* b : bs)
                if (b->awoken_ && !b->destroyed_) b->OnApplicationFocus(focused);
        }
}

void Engine::Reset() {
    inFrame_ = false;
    SceneManager::Reset();  // destroys every scene object (OnDisable / OnDestroy run)
    RoutineScheduler::Reset();
    gDestroys.clear();
    std::erase_if(gHooks, [](const Hook& h) { return !h.persistent; });
    for (size_t i = 0; i < gResetListeners.size(); ++i) {
        auto fn = gResetListeners[i];
        fn();
    }
    gUpdate = {};
    gFixed = {};
    gLate = {};
    gStart = {};
    gIterating = 0;
    accumulator_ = 0.f;
    building_ = nullptr;
    focused_ = true;
    Time::Reset();
    SceneManager::Reset();
}

}  // namespace engine
