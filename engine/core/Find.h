#pragma once
// Finding components by type over the loaded scenes (DontDestroyOnLoad first, then the scenes in
// load order), in hierarchy order.
// Only objects active in the hierarchy count unless includeInactive; subclasses match. Disabled
// behaviours on active objects are found, as the engine does. Prefabs and other detached objects
// are never found.
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace engine {

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

// The newer names of the same searches.
template <typename T>
T* FindFirstObjectByType(bool includeInactive = false) {
    return FindObjectOfType<T>(includeInactive);
}
template <typename T>
T* FindAnyObjectByType(bool includeInactive = false) {
    return FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
