#pragma once
// Spins its object about its own up axis, 50 degrees per second of game time.
#include "engine/core/GameObject.h"

class Show : public engine::Behaviour {
    ENGINE_COMPONENT(Show)
    static constexpr float kDegreesPerSecond = 50.f;
    void Update() override;
};
