#pragma once
// Turns its object about its own forward axis, Speed x Direction degrees per second of unscaled
// time.
#include "engine/core/GameObject.h"

class AutoRotate : public engine::Behaviour {
    ENGINE_COMPONENT(AutoRotate)
    float Speed = 1.f;
    int Direction = -1;
    void Update() override;
};
