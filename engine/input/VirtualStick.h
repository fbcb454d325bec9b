#pragma once
// A touch stick of the rig: moving it sets its two named axes (within the unit circle) from the
// next frame on. A locked stick ignores touches; locking, disabling or hiding it centres it.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {

class VirtualStick : public Behaviour {
    ENGINE_COMPONENT(VirtualStick)

    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    bool locked() const { return locked_; }
    void SetLocked(bool locked);

    // False (logged) when the stick is inactive, disabled or locked.
    bool Move(Vector2 value);
    void Center();
    // The axes' values this frame.
    Vector2 value() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool locked_ = false;
    bool moved_ = false;
};

}  // namespace engine
