/*
 * Maps world points to screen pixels and finds the main camera, searching the loaded scenes only
 * when the cached one no longer qualifies.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
Ref<Camera> cachedMain;

// Depth first, parent before children. An inactive object hides its whole subtree, while a
// disabled camera does not stop the search below it.
Camera* FindMain(GameObject* go) {
    if (!go->activeInHierarchy()) return nullptr;
    if (go->CompareTag(Camera::kMainCameraTag))
        if (Camera* c = go->GetComponent<Camera>(); c && c->enabled()) return c;
    for (const auto& child : go->children())
        if (Camera* c = FindMain(child.get())) return c;
    return nullptr;
}
}  // namespace

float Camera::aspect() { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

// With half height 5 on a 1000 by 500 screen, a point 5 above the camera gives y = 250 + 250 =
// 500: y grows upwards.
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 eye = transform()->position();
    const float halfH = orthographicSize > 0.f ? orthographicSize : 1.f;
    const float halfW = halfH * aspect();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {(world.x - eye.x) / halfW * 0.5f * w + 0.5f * w, (world.y - eye.y) / halfH * 0.5f * h + 0.5f * h,
            world.z - eye.z};
}

Camera* Camera::main() {
    if (Camera* c = cachedMain.get(); c && c->isActiveAndEnabled() && c->gameObject()->CompareTag(kMainCameraTag))
        return c;
    cachedMain.reset();
    Camera* found = nullptr;
    SceneManager::VisitLoadedRoots([&found](GameObject* root) { return (found = FindMain(root)) != nullptr; });
    if (found) cachedMain = found;
    return found;
}

}  // namespace engine
