#pragma once
// Marks a canvas that takes pointer rays. Headless rays are cast over every canvas by
// ui::RaycastAll (see Raycaster.h), so this component only stands where code expects one.
#include "engine/core/GameObject.h"

namespace engine {

class GraphicRaycaster : public Behaviour {
    ENGINE_COMPONENT(GraphicRaycaster)
    bool ignoreReversedGraphics = true;
};

}  // namespace engine
