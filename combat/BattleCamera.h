#pragma once
// MINIMAL SEAM: the battle camera settings a chosen map and the battle flow set. The battle
// camera replaces this header.
#include "engine/math/Math.h"
#include "foundation/SingletonComponent.h"

class MapInfo;

class BattleCamera : public KivFramework::SingletonComponent<BattleCamera> {
    ENGINE_COMPONENT(BattleCamera)
    // The camera's lowest height over the ground of the map.
    float MinGroundToCameraOffsetY = 2.5f;
    // The camera's background colour.
    engine::Color backgroundColor = engine::Color::black();
    // Zoom factor of the orthographic size (3 against a boss).
    float scaleOrtho = 1.f;
    float CameraOrthoDefaultSize = 5.f;
    bool mIsInitDone = false;
    bool pauseUpdateCamera = false;
    float greyScale = 0.f;

    void SetLightCamera(const engine::Color& color) { backgroundColor = color; }
    void Init(MapInfo* /*map*/) { mIsInitDone = true; }
    void Unload() { mIsInitDone = false; }
    void UpdateCameraDontMove() { pauseUpdateCamera = false; }
    void SetGreyScaleScreen(float value) { greyScale = value; }
};
