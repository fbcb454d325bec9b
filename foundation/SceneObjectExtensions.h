#pragma once
#include "engine/core/GameObject.h"

namespace KivFramework::ExtensionMethods {

class SceneObjectExtensions {
public:
    // The object and every descendant go to `newLayer` (0 to 31; others are refused).
    static void SetLayerRecursively(engine::GameObject* obj, int newLayer);
    // Activates or deactivates every child of the object.
    static void SetActiveChilds(engine::GameObject* obj, bool value);
};

}  // namespace KivFramework::ExtensionMethods
