#pragma once
// MINIMAL SEAM: the stage as the battle manager reads it (limits, spawn points) with a floor and
// two fixed walls. The battle stage replaces this header.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class MapInfo : public engine::Behaviour {
    ENGINE_COMPONENT(MapInfo)
    float left = -12.f;
    float right = 12.f;
    float sky = 12.f;
    float ground = 0.f;
    engine::Ref<engine::Transform> p1SpawnPoint;
    engine::Ref<engine::Transform> p2SpawnPoint;
    int setRandomMapCalls = 0;
    int restoreColorCalls = 0;

    void SetRandomMap() { ++setRandomMapCalls; }
    void RestoreToMapColor() { ++restoreColorCalls; }
    // The camera colour of the map, and the tint of a cut-scene ultimate.
    engine::Color cacheCameraColor = engine::Color::black();
    void ChangeToTempColor(const engine::Color& mapColor, const engine::Color& fogColor, const engine::Color& cameraColor) {
        tempMapColor = mapColor;
        tempFogColor = fogColor;
        tempCameraColor = cameraColor;
        ++tempColorCalls;
    }
    engine::Color tempMapColor, tempFogColor, tempCameraColor;
    int tempColorCalls = 0;
    void BackToNormalFogColorMap() {}

    // Spawn points at x -3 and 3 on the ground, a floor and two walls at the limits.
    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
};
