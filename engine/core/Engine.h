#pragma once
// The frame loop. Engine::Tick(dt) runs, in this order:
//   1. input                     (Phase::Input hooks)
//   2. fixed steps of 0.02 s from an accumulator of scaled time: Start, FixedUpdate, physics
//   3. Start, then Update
//   4. routine and task resumptions
//   5. animators                 (Phase::Animation hooks)
//   6. LateUpdate
//   7. tweens                    (Phase::Tweens hooks)
//   8. end-of-frame waits        (Phase::EndOfFrame hooks, then routines waiting for the frame end)
//   9. deferred destroys, then pending scene loads
// There is one engine per process; Reset gives a fresh one (tests, benchmarks).
#include "engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

enum class Phase { Input = 0, FixedStep, Update, Animation, Tweens, EndOfFrame, Count };

class Engine {
public:
    // Destroys every scene, object, routine and hook, and starts over with an empty scene.
    static void Reset();
    static void Tick(float dt);
    static bool InFrame() { return inFrame_; }

    // Layers of the engine (input, physics, animation, tweens, net) plug into the frame here.
    // A persistent hook survives Reset (register it once, e.g. from a static initialiser or on
    // first use); others are dropped by Reset.
    static int AddHook(Phase phase, std::function<void()> fn, bool persistent = false);
    static void RemoveHook(int id);
    // Called at every Reset after the scenes are gone, so a layer can clear its own state.
    static void AddResetListener(std::function<void()> fn);

    // Sent to every awoken behaviour of the loaded scenes.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    static bool isFocused() { return focused_; }

    // Internal lifecycle entry points used by GameObject and Behaviour.
    static void RefreshBehaviour(Behaviour* b);
    static void RefreshHierarchy(GameObject* go);
    static void DestroyNow(GameObject* go);
    static void DestroyNow(Component* c);
    static void QueueDestroy(Object* obj, float delay);
    static Scene* TargetScene();
    static void SetBuildingScene(Scene* s) { building_ = s; }

    static size_t UpdateCount();

private:
    static void RunStarts();
    static void Register(Behaviour* b);
    static void Unregister(Behaviour* b);
    static void CompactLists();
    static void RunDestroys();
    static void CallOnDestroyTree(GameObject* go);
    static void RunHooks(Phase p);

    static inline bool inFrame_ = false;
    static inline bool focused_ = true;
    static inline double accumulator_ = 0.0;
    static inline Scene* building_ = nullptr;
};

}  // namespace engine
