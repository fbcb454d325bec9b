#pragma once
// A UI element gliding to a target each frame; its object switches off once it is level with it.
#include "engine/core/GameObject.h"

class MoveInUI : public engine::Behaviour {
    ENGINE_COMPONENT(MoveInUI)

    engine::Ref<engine::Transform> rectTransform;
    engine::Ref<engine::Transform> rectTransformTarget;
    float speedMove = 1.f;
    engine::Ref<engine::Transform> rectTransformStart;

    void OnEnable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
