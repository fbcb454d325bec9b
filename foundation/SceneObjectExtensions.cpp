/*
 * Applies a layer to a whole object tree, or an active flag to direct children only. A null object
 * is ignored.
 */
#include "foundation/SceneObjectExtensions.h"

#include "engine/core/Debug.h"

namespace KivFramework::ExtensionMethods {

namespace {
// Recursive step without checks of its own; the caller must have ruled out null and a bad layer.
void SetLayerTree(engine::GameObject* obj, int newLayer) {
    obj->layer = newLayer;
    for (const auto& child : obj->children()) SetLayerTree(child.get(), newLayer);
}
}  // namespace

void SceneObjectExtensions::SetLayerRecursively(engine::GameObject* obj, int newLayer) {
    if (!obj) return;
    // Checked before the walk starts, so a refused layer such as 32 leaves the whole tree
    // unchanged.
    if (newLayer < 0 || newLayer > 31) {
        engine::Debug::LogError("SetLayerRecursively: layer " + std::to_string(newLayer) +
                                " is outside 0..31 ('" + obj->name + "')");
        return;
    }
    SetLayerTree(obj, newLayer);
}

void SceneObjectExtensions::SetActiveChilds(engine::GameObject* obj, bool value) {
    if (!obj) return;
    // By index: activation callbacks may reorder or remove children.
    for (int i = 0; i < obj->childCount(); ++i)
        if (engine::GameObject* child = obj->GetChild(i)) child->SetActive(value);
}

}  // namespace KivFramework::ExtensionMethods
