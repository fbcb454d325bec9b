#pragma once
// Base of the scene managers that are found or created on demand: T::I() returns the cached live
// instance, else the first active T (a subclass matches) in the loaded scenes, else a new object
// "[@<T's short name>]" in the active scene carrying a new T. The created object does not survive a
// scene change; once it is destroyed the next I() finds or creates another.
//
// First use must be on the main thread (it may search the scene or create an object).
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"

#include <string>

namespace KivFramework {

template <typename T>
class SingletonComponent : public engine::Behaviour {
public:
    static T* I() { return instance(); }

    static T* instance() {
        if (T* cached = singleton.get()) return cached;
        singleton = FindFirst();
        if (T* found = singleton.get()) return found;
        engine::GameObject* go = engine::GameObject::Create("[@" + std::string(T::StaticTypeName()) + "]");
        T* created = go->AddComponent<T>();
        // T's own creation handler may already have found it through I().
        if (!singleton.get()) singleton = created;
        return singleton.get();
    }

    // A cached, live instance exists; neither searches nor creates.
    static bool IsInstanceValid() { return singleton.get() != nullptr; }

private:
    static T* FindFirst() {
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects())
                if (T* t = root->GetComponentInChildren<T>(/*includeInactive=*/false)) return t;
        return nullptr;
    }

    static inline engine::Ref<T> singleton;
};

}  // namespace KivFramework
