#pragma once
// A grey-scale post filter on a camera: its strength `Fade` (0 none, 1 full) and whether it is on
// (the component's enabled flag).
#include "engine/core/GameObject.h"

namespace engine {

class GreyScaleFilter : public Behaviour {
    ENGINE_COMPONENT(GreyScaleFilter)
    float Fade = 1.f;
};

}  // namespace engine
