#pragma once
// MINIMAL SEAM: the battle camera settings a chosen map and the battle flow set, and what the
// fighters ask of it. The battle camera replaces this header.
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "foundation/SingletonComponent.h"

#include <string>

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
    // The world x of the visible left and right edges.
    float GetLeft() const { return visibleLeft; }
    float GetRight() const { return visibleRight; }
    float visibleLeft = -10.f;
    float visibleRight = 10.f;
    // A cut-scene ultimate hides the backdrop at once and frames the fighters when it ends.
    void HideCutScene_BG() { ++hideCutSceneBgCalls; }
    void UpdatePositionCameraByPosition(const engine::Vector3& p1, const engine::Vector3& p2) {
        framedP1 = p1;
        framedP2 = p2;
        ++framedCalls;
    }
    int hideCutSceneBgCalls = 0;
    int framedCalls = 0;
    engine::Vector3 framedP1{0.f}, framedP2{0.f};

    // What the fighters ask of the camera during a fight; here only remembered.
    // A shake by its clip name.
    virtual void RunVibrateCamera(const std::string& animationVibrate) {
        lastVibrate = animationVibrate;
        ++vibrateCalls;
    }
    // Raised with true when a normal hit lands, with false when its ground impact shows.
    engine::Event<bool> actionBackNormal;
    bool cameraInUltimateSkill = false;
    // The attacker's facing (its body's local scale) for the combo framing.
    virtual void SetDirect(const engine::Vector3& bodyScale) { lastDirect = bodyScale; }
    virtual void RotateAndZoomCamera(int numberHitAtkCombo, bool isCombo2) {
        lastZoomHits = numberHitAtkCombo;
        lastZoomCombo2 = isCombo2;
        ++zoomCalls;
    }
    std::string lastVibrate;
    int vibrateCalls = 0;
    engine::Vector3 lastDirect{1.f};
    int lastZoomHits = 0;
    bool lastZoomCombo2 = false;
    int zoomCalls = 0;
    void Init(MapInfo* /*map*/) { mIsInitDone = true; }
    void Unload() { mIsInitDone = false; }
    void UpdateCameraDontMove() { pauseUpdateCamera = false; }
    void SetGreyScaleScreen(float value) { greyScale = value; }
};
