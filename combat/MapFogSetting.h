#pragma once
// A scene's fog: applied to the render settings whenever its object is enabled.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/RenderSettings.h"

class MapFogSetting : public engine::Behaviour {
    ENGINE_COMPONENT(MapFogSetting)
    bool fogStatus = true;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    engine::FogMode fogMode = engine::FogMode::Linear;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    float fogDensity = 0.01f;

    void OnEnable() override;
};
