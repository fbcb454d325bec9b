#pragma once
// The pulse of a badge that marks something new: up to ScaleTo and back, again and again, while
// it is enabled.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class NotificationEffect : public engine::Behaviour {
    ENGINE_COMPONENT(NotificationEffect)
    engine::Vector3 ScaleFrom{1.f};
    engine::Vector3 ScaleTo{1.2f};
    float ScaleTime = 0.8f;
    engine::Tween mEffect;

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap&) override { mEffect = engine::Tween(); }
};
