#pragma once
// The frame loop. Engine::Tick(dt) runs, in this order:
//   1. input                     (Phase::Input hooks)
//   2. fixed steps of 0.02 s from an accumulator of scaled time: Start, FixedUpdate, then
//      Phase::FixedStep hooks (physics)
//   3. Start, then Update, then Phase::Update hooks
//   4. routine and task resumptions
//   5. animators                 (Phase::Animation hooks)
//   6. LateUpdate
//   7. tweens                    (Phase::Tweens hooks)
//   8. end-of-frame waits        (Phase::EndOfFrame hooks, then routines waiting for the frame end)
//   9. deferred destroys, then pending scene loads and unloads, then freeing destroyed memory
// There is one engine per process; Reset gives a fresh one (tests, benchmarks). Main thread only.
#include "engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class Phase { Input = 0, FixedStep, Update, Animation, Tweens, EndOfFrame, Count };

class Engine {
public:
    // Destroys every scene, object, routine and non-persistent hook, and starts over with an empty
    // scene and fresh time. Scene registrations, persistent hooks and reset listeners stay.
    static void Reset();
    // One frame of dt seconds of unscaled time (negative or non-finite counts as 0).
    static void Tick(float dt);
    static bool InFrame() { return inFrame_; }

    // Layers of the engine (input, physics, animation, tweens, net) plug into the frame here.
    // A persistent hook survives Reset (register it once, e.g. from a static initialiser or on
    // first use); others are dropped by Reset. Hooks of a phase run in the order they were added;
    // a hook added while its phase runs first runs in the next frame.
    static int AddHook(Phase phase, std::function<void()> fn, bool persistent = false);
    static void RemoveHook(int id);
    // Called at every Reset after the scenes are gone, so a layer can clear its own state.
    static void AddResetListener(std::function<void()> fn);

    // Sent to every awoken behaviour of the loaded scenes.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static bool isFocused() { return focused_; }

    // Internal lifecycle entry points used by GameObject, Behaviour and SceneManager.
    static void RefreshBehaviour(Behaviour* b);
    static void RefreshHierarchy(GameObject* go);
    static void DestroyNow(GameObject* go);
    static void DestroyNow(Component* c);
    static void QueueDestroy(Object* obj, float delay);
    static Scene* TargetScene();
    static void SetBuildingScene(Scene* s) { building_ = s; }
    // Frees `obj` now, or once no engine callback is running any more.
    static void Bury(std::unique_ptr<Object> obj);

    // Behaviours that are called every Update (for tests and benchmarks).
    static size_t UpdateCount();

    // Keeps freed memory back while engine callbacks run; nests.
    class DispatchScope {
    public:
        DispatchScope() { ++dispatchDepth_; }
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
    };

private:
    static void RunStarts();
    static void Register(Behaviour* b);
    static void Unregister(Behaviour* b);
    static void CompactLists();
    static void RunDestroys();
    static void DisableTree(GameObject* go);
    static void DestroyTree(GameObject* go);
    static void ReleaseTree(GameObject* go);
    static void DisableForDestroy(Behaviour* b);
    static void RefreshHierarchyRec(GameObject* go);
    static void RefreshBehaviourImpl(Behaviour* b);
    static void RunHooks(Phase p);
    static void FlushGraveyard();
    friend class Behaviour;

    static inline bool inFrame_ = false;
    static inline bool focused_ = true;
    static inline double accumulator_ = 0.0;
    static inline Scene* building_ = nullptr;
    static inline int dispatchDepth_ = 0;
};

}  // namespace engine
