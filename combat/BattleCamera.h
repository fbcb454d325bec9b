#pragma once
// MINIMAL SEAM: the battle camera settings a chosen map sets. The battle camera replaces this
// header.
#include "engine/math/Math.h"
#include "foundation/SingletonComponent.h"

class BattleCamera : public KivFramework::SingletonComponent<BattleCamera> {
    ENGINE_COMPONENT(BattleCamera)
    // The camera's lowest height over the ground of the map.
    float MinGroundToCameraOffsetY = 2.5f;
    // The camera's background colour.
    engine::Color backgroundColor = engine::Color::black();

    void SetLightCamera(const engine::Color& color) { backgroundColor = color; }
};
