#pragma once
// A scene camera: projection values, background colour and the screen mapping. Headless: nothing is
// rendered; the values are kept for code and tests. Camera::main() is the first active, enabled
// camera tagged "MainCamera" in the loaded scenes (cached while it lives).
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Texture.h"

namespace engine {

class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera)

    bool orthographic = false;
    float orthographicSize = 5.f;
    float fieldOfView = 60.f;
    Color backgroundColor = Color::black();
    // Renders into this texture instead of the screen when set.
    Ref<Texture> targetTexture;

    // Screen width over height.
    static float aspect();
    // Screen pixels of a world point: x and y as an orthographic view of `orthographicSize` half
    // height centred on the camera shows it, z the distance along the view.
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    static Camera* main();

    static constexpr const char* kMainCameraTag = "MainCamera";
};

}  // namespace engine
