#pragma once
// A scene light: its intensity and colour, kept as values (headless: nothing is lit).
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

class Light : public Behaviour {
    ENGINE_COMPONENT(Light)
    float intensity = 1.f;
    Color color = Color::white();
};

}  // namespace engine
