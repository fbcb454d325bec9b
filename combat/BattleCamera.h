#pragma once
// The battle's main camera: frames both fighters, follows their midpoint inside the map's bounds,
// punches hits with a zoom and tilt, darkens the stage behind ultimates, greys the screen on maps
// that ask for it and plays the shake animations.
//
// Use from a battle:
//   BattleCamera* cam = BattleCamera::I();    // found or made: a rig with Camera, filter, backdrop
//   cam->Init(map);                           // last step of loading a battle (MapInfo of the stage)
//   cam->Follow(p1->transform(), p2->transform());   // else it follows BattleManager's fighters
//   cam->SetPauseUpdateCamera(false);         // the first frame after Init jumps, then holds still
//   cam->GetLeft(), cam->GetRight();          // the visible x limits (stage walls, move actions)
//   cam->Unload();                            // end of the battle
// Set the screen size (engine::Screen) before the camera is first made: the default size comes
// from the aspect. Hit effects: SetDirect + RotateAndZoomCamera on a combo hit, actionBackNormal
// (raised by the hit state) springs back. Main thread only.
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "engine/tween/Ease.h"
#include "foundation/SingletonComponent.h"

#include <cstdint>
#include <string>

namespace engine {
class Animator;
class Camera;
class GreyScaleFilter;
class SpriteRenderer;
class Transform;
}  // namespace engine

class MapInfo;

class BattleCamera : public KivFramework::SingletonComponent<BattleCamera> {
    ENGINE_COMPONENT(BattleCamera)

    // ---- Tuning (the rig may override) ----
    float MinCameraOrthographicRatio = 1.f;
    float MaxCameraOrthographicRatio = 1.2f;
    // Height of the camera over the bottom of the map bounds (the map record sets it).
    float MinGroundToCameraOffsetY = 2.5f;
    float MaxGroundToCameraOffsetY = 3.8f;
    float scale = 1.f;
    float scaleOrtho = 1.f;
    engine::Ref<engine::GreyScaleFilter> greyScale;
    engine::Ref<engine::Transform> transformRotateCamera;
    float CameraOrthoDefaultSize = 0.f;
    float MinCameraOrthographicSize = 0.f;
    float MaxCameraOrthographicSize = 0.f;
    bool mIsInitDone = false;
    engine::Ref<engine::Animator> animatorCamera;

    float positionAddToZoomIn = 1.f;
    float durationZoomInCamera = 0.17f;
    engine::Ease easeZoomInCamera = engine::Ease::Linear;
    float durationHoldCameraZoomIn = 0.3f;
    float durationZoomOutCamera = 0.3f;
    engine::Ease easeZoomOutCamera = engine::Ease::Linear;
    engine::Vector3 angleRotateCamera{0.f, 35.f, 0.f};
    float durationRotateCamera = 0.5f;
    engine::Ease easeRotateCamera = engine::Ease::Linear;
    float durationRotateOutCamera = 0.5f;
    float delayToNormalWhenTouchGround = 0.2f;
    bool rotateCameraToNormalFollowEase = true;
    bool zoomOutCamearToNoramalFollowEase = true;
    engine::Vector3 angleVector3{0.f};

    // ---- State ----
    bool pauseUpdateCamera = false;
    bool BeginUpdateCamera = false;
    bool updateCameraDontMove = false;
    engine::Vector3 currentAngle{0.f};
    engine::Vector3 angle{0.f};
    engine::Ref<engine::Camera> mMainCamera;
    engine::Vector3 defalutPostion{0.f};
    bool cameraInUltimateSkill = false;
    float fieldViewDefault = 60.f;
    int supportCacularFieldViewCamera = 35;
    engine::Ref<MapInfo> mMapInfo;
    engine::Vector3 mTargetPosition{0.f};
    engine::Ref<engine::SpriteRenderer> CutScene_BG;
    float mTargetOrthographicSize = 0.f;
    float mOrthoDelta = 0.f;
    // The fighters framed (the battle manager's player and enemy when not set).
    engine::Ref<engine::Transform> mP1;
    engine::Ref<engine::Transform> mP2;

    // Raised by the hit state: spring back (true: after the hold).
    static inline engine::Event<bool> actionBackNormal;

    static constexpr float kBossScaleOrtho = 3.f;
    // The shake states of a rig without its own.
    static constexpr const char* kShakesPath = "Camera/BattleCameraShakes";

    // ---- Battle ----
    void Init(MapInfo* map);
    void Unload();
    bool IsInited() const { return mIsInitDone; }
    void Follow(engine::Transform* p1, engine::Transform* p2);
    float GetLeft() const;
    float GetRight() const;
    void UpdatePositionCameraByPosition(engine::Vector3 p1, engine::Vector3 p2);
    void UpdateCameraDontMove();
    void SetCameraInUltimateSkill(bool value) { cameraInUltimateSkill = value; }
    void SetPauseUpdateCamera(bool value) { pauseUpdateCamera = value; }
    void SetScaleOrthographic(float value) { scaleOrtho = value; }

    // ---- Looks ----
    void UpdateBlackSceen(bool show, engine::Transform* unused);
    void HideCutScene_BG();
    void SetGreyScaleScreen();
    void SetLightCamera(const engine::Color& color);
    void RunVibrateCamera(const std::string& animationName);
    void StopVibrateCamera();

    // ---- Hit effects ----
    engine::Vector3 SetDirect(engine::Vector3 direction);
    void RotateAndZoomCamera(int comboHit, bool hardHit);
    void BackToNormal(bool withHold);

    // ---- Kept for the scene, not used by the battle ----
    float GetPlayerDistance() const;
    void RotateCameraFollowDistance();
    void RotateCameraFollowDirect();
    void ZoomCamera();

    // The camera's transform (the rig's own when no main camera was found).
    engine::Transform* CameraTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool ResolveFighters(engine::Vector3& x1, engine::Vector3& x2);
    float TargetSize(float dx) const;
    engine::Vector3 TargetPosition(float midX) const;
    void StopTask(uint64_t& handle);
    void StopCameraTweens();
    engine::Routine CRBackToNormal(bool withHold);
    engine::Routine CRRotateFollowDirect();
    engine::Routine CRZoomCamera();
    void ReturnToNormal();

    uint64_t taskRotateFollow_ = 0;
    uint64_t taskZoom_ = 0;
    uint64_t taskRotateAndZoom_ = 0;
    uint64_t taskBackNormal_ = 0;
    uint64_t taskBackNormalNoHold_ = 0;
    uint64_t subBlack_ = 0, subVibrate_ = 0, subBack_ = 0;
};
