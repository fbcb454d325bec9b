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
    T* found = nullptr;
    SceneManager::VisitLoadedRoots(
        [&](GameObject* root) { return (found = root->GetComponentInChildren<T>(includeInactive)) != nullptr; });
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    SceneManager::VisitLoadedRoots([&](GameObject* root) {
        root->GetComponentsInChildren<T>(out, includeInactive);
        return false;
    });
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
