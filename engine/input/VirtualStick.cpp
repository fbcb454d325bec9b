/*
 * Limits a stick position to the unit circle and queues it as two named axis values. The moved_
 * flag records that this stick has set its axes and has not centred them since.
 */
#include "engine/input/VirtualStick.h"

#include "engine/core/Debug.h"
#include "engine/input/TouchControls.h"

#include <cmath>

namespace engine {

void VirtualStick::SetLocked(bool locked) {
    locked_ = locked;
    if (locked) Center();
}

bool VirtualStick::Move(Vector2 v) {
    const char* why = nullptr;
    if (!gameObject() || !gameObject()->activeInHierarchy()) why = "inactive";
    else if (!isActiveAndEnabled()) why = "disabled";
    else if (locked_) why = "locked";
    if (why) {
        Debug::Logf("VirtualStick '{}': move refused: {}", name(), why);
        return false;
    }
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = Vector2(0.f);
    const float len = glm::length(v);
    // (3, 4) has length 5 and becomes (0.6, 0.8); shorter vectors keep their length, so a half
    // push stays a half push.
    if (len > 1.f) v /= len;
    TouchControls::SetAxis(horizontalAxisName, v.x);
    TouchControls::SetAxis(verticalAxisName, v.y);
    moved_ = true;
    return true;
}

void VirtualStick::Center() {
    // A stick that was not moved leaves the axes alone, so disabling it does not wipe a value set
    // by a script or another stick.
    if (!moved_) return;
    moved_ = false;
    TouchControls::SetAxis(horizontalAxisName, 0.f);
    TouchControls::SetAxis(verticalAxisName, 0.f);
}

Vector2 VirtualStick::value() const {
    return Vector2(TouchControls::GetAxis(horizontalAxisName), TouchControls::GetAxis(verticalAxisName));
}

void VirtualStick::OnEnable() { TouchControls::Register(this); }

void VirtualStick::OnDisable() {
    TouchControls::Unregister(this);
    Center();
}

}  // namespace engine
