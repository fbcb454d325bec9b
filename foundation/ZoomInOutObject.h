#pragma once
// Pulses a UI rectangle between its own scale and `scaleTarget` for as long as it is enabled.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

class ZoomInOutObject : public engine::Behaviour {
    ENGINE_COMPONENT(ZoomInOutObject)
    engine::Ref<engine::RectTransform> rectTRansform;
    float scaleTarget = 1.f;
    float timeStep = 1.f;
    engine::Vector3 scaleDefault{1.f};
    engine::Vector3 scaleTargetValue{1.f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override { rectTRansform.Remap(map); }
};
