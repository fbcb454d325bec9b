#pragma once
// Moves its object round a centre in the x-y plane once switched on (SetMove, bound to an event
// or animation of the object).
#include "engine/core/GameObject.h"

class CircularMovement : public engine::Behaviour {
    ENGINE_COMPONENT(CircularMovement)
    engine::Ref<engine::Transform> rotationCenter;
    float rotationRadius = 2.f;
    float angularSpeed = 2.f;
    float angle = 0.f;  // radians
    bool beginMove = false;
    float posX = 0.f;
    float posY = 0.f;

    void SetMove(bool move) { beginMove = move; }
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override { rotationCenter.Remap(map); }
};
