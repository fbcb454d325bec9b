/*
 * Eases one camera's size, field of view and position toward values worked out from the gap and
 * midpoint of two fighters, and lays hit zooms, tilts, shakes, a black backdrop and a grey filter
 * over that. Awake fixes the default size that Init turns into the zoom range, so Awake must run
 * before Init, and Update does nothing until Init has run. After its first jump Update normally
 * pauses itself until pauseUpdateCamera is cleared. For a hit, SetDirect stores the tilt,
 * RotateAndZoomCamera plays it and BackToNormal undoes it.
 */
#include "combat/BattleCamera.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/BattleMenu.h"
#include "combat/MapInfo.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "data/ConfigMapItem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/GreyScaleFilter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Screen.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"
#include "state/StartupHooks.h"

#include <cmath>

namespace {

using engine::Vector3;
using engine::math::Clamp01;

// kAspectWide times kSizeWide is about 6.5, the number Awake divides by the aspect on narrower
// screens, so the size does not jump where its two formulas meet.
constexpr float kAspectWide = 2.1653333f;
constexpr float kSizeWide = 3.0018473f;

// Returns the target itself once it is within maxStep, so the motion ends exactly there and does
// not overshoot. The zero-length test avoids a division by zero even if maxStep is negative.
Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxStep) {
    const Vector3 d = target - cur;
    const float len = glm::length(d);
    if (len <= maxStep || len == 0.f) return target;
    return cur + d / len * maxStep;
}

// Looks at the first entry of P2FighterID alone; with no opponent, config or record it answers
// false, which gives the normal zoom range.
bool EnemyIsBoss() {
    if (GameManager::P2FighterID.empty() || !ConfigDataManager::configFighter) return false;
    const ConfigFighterRecord* r = ConfigDataManager::configFighter->GetRecord(GameManager::P2FighterID[0]);
    return r && r->isBoss;
}

}  // namespace

// ---- Set-up ----

void BattleCamera::Awake() {
    engine::GameObject* go = gameObject();
    engine::Camera* cam = engine::Camera::main();
    // An existing main camera is used even if it sits on another object. Otherwise this object
    // gets one, and the main tag replaces only the default tag, so a tag set by the rig is kept.
    if (!cam) {
        cam = GetComponent<engine::Camera>();
        if (!cam) cam = go->AddComponent<engine::Camera>();
        if (go->tag == "Untagged") go->tag = engine::Camera::kMainCameraTag;
    }
    mMainCamera = cam;
    if (!transformRotateCamera) transformRotateCamera = transform();
    if (!greyScale) {
        engine::GreyScaleFilter* filter = GetComponent<engine::GreyScaleFilter>();
        greyScale = filter ? filter : go->AddComponent<engine::GreyScaleFilter>();
    }
    if (!CutScene_BG) {
        engine::GameObject* bg = engine::GameObject::Create("CutScene_BG", go);
        auto* sprite = bg->AddComponent<engine::SpriteRenderer>();
        // Black with zero alpha: present from the start but invisible until UpdateBlackSceen
        // raises the alpha.
        sprite->color = engine::Color(0.f, 0.f, 0.f, 0.f);
        CutScene_BG = sprite;
    }
    if (!animatorCamera) {
        engine::Animator* anim = GetComponent<engine::Animator>();
        animatorCamera = anim ? anim : go->AddComponent<engine::Animator>();
        animatorCamera->set_enabled(false);
    }
    if (!animatorCamera->controller) {
        engine::AnimatorController::RegisterLoader();
        animatorCamera->controller = engine::Resources::Load<engine::AnimatorController>(kShakesPath);
    }

    greyScale->set_enabled(false);
    // Read before any effect moves the camera: its z is the rest depth that RotateAndZoomCamera
    // adds to and the eased return goes back to.
    defalutPostion = CameraTransform()->position();
    fieldViewDefault = cam->fieldOfView;

    const float a = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // At 1920 by 1080 the aspect is 1.778 and the size 6.5 / 1.778 = 3.66, which keeps the half
    // width at 6.5. From kAspectWide up, the size grows with the aspect instead.
    CameraOrthoDefaultSize = a < kAspectWide ? 6.5f / a : a / kAspectWide * kSizeWide;
    cam->orthographicSize = CameraOrthoDefaultSize;
    const float camAspect = engine::Camera::aspect();
    // Multiplies the field-of-view target for aspects from 4:3 to just under 1.775; 16:9, about
    // 1.778, falls outside and keeps the scale it had.
    if (camAspect >= 1.3333334f && camAspect < 1.775f) scale = 1.8f;
}

// The lambdas capture this and the events do not belong to this object, so each handle is kept for
// OnDisable to remove.
void BattleCamera::OnEnable() {
    subBlack_ = BattleMenu::EventUpdateBlackSceen.Add(this, [this](bool show, engine::Transform* t) { UpdateBlackSceen(show, t); });
    subVibrate_ = GlobalInfo::actionVibrateCamera.Add(this, [this](std::string name) { RunVibrateCamera(name); });
    subBack_ = actionBackNormal.Add(this, [this](bool hold) { BackToNormal(hold); });
}

void BattleCamera::OnDisable() {
    BattleMenu::EventUpdateBlackSceen.Remove(subBlack_);
    GlobalInfo::actionVibrateCamera.Remove(subVibrate_);
    actionBackNormal.Remove(subBack_);
    subBlack_ = subVibrate_ = subBack_ = 0;
    // Owned tasks stop with the object.
    taskRotateFollow_ = taskZoom_ = taskRotateAndZoom_ = taskBackNormal_ = taskBackNormalNoHold_ = 0;
}

// Each Ref member goes through the map; a new one needs its own line here, or the clone's copy is
// not remapped.
void BattleCamera::OnCloned(const engine::CloneMap& map) {
    greyScale.Remap(map);
    transformRotateCamera.Remap(map);
    animatorCamera.Remap(map);
    mMainCamera.Remap(map);
    CutScene_BG.Remap(map);
    mMapInfo.Remap(map);
    mP1.Remap(map);
    mP2.Remap(map);
}

engine::Transform* BattleCamera::CameraTransform() const {
    engine::Camera* cam = mMainCamera.get();
    return cam ? cam->transform() : transform();
}

// ---- Battle ----

void BattleCamera::Init(MapInfo* map) {
    // With the default ratios and a default size of 3.66 the range runs from 3.66 to 4.39, so
    // mOrthoDelta is 0.73.
    MinCameraOrthographicSize = MinCameraOrthographicRatio * CameraOrthoDefaultSize;
    MaxCameraOrthographicSize = CameraOrthoDefaultSize * MaxCameraOrthographicRatio;
    mOrthoDelta = MaxCameraOrthographicSize - MinCameraOrthographicSize;

    const bool bossLevel = BattleManager::IsInstanceValid() && BattleManager::I()->IsLevelHasBoss();
    // The field of view Update aims for, before scale, when the target size equals the maximum. It
    // depends on the level, while scaleOrtho below depends on the opponent's record.
    supportCacularFieldViewCamera = bossLevel ? 42 : 35;
    if (engine::Camera* cam = mMainCamera.get()) cam->fieldOfView = fieldViewDefault;
    // The zoom range follows this battle's opponent, so a boss battle never leaves it wide.
    scaleOrtho = EnemyIsBoss() ? kBossScaleOrtho : 1.f;

    StopTask(taskRotateFollow_);
    StopTask(taskZoom_);
    StopTask(taskRotateAndZoom_);

    mMapInfo = map;
    mIsInitDone = true;
    BeginUpdateCamera = true;
    angle = Vector3(0.f);
    // Tweens are killed before the pose is written, since one still running would move the camera
    // away from it again.
    StopCameraTweens();
    if (engine::Transform* pivot = transformRotateCamera.get()) pivot->localRotation = engine::Quaternion(1.f, 0.f, 0.f, 0.f);
    CameraTransform()->set_position(Vector3(0.f));
    cameraInUltimateSkill = false;
}

void BattleCamera::Unload() {
    mIsInitDone = false;
    mMapInfo.reset();
    if (engine::GreyScaleFilter* f = greyScale.get()) f->set_enabled(false);
}

void BattleCamera::Follow(engine::Transform* p1, engine::Transform* p2) {
    mP1 = p1;
    mP2 = p2;
}

// Outside an ultimate the limits lie inside the real edge of the view. At size 4.39 and aspect
// 1.778 the half width is 7.8, and 7.8 / 1.2 = 6.5, the half width at the default size.
float BattleCamera::GetLeft() const {
    const engine::Camera* cam = mMainCamera.get();
    const float size = cam ? cam->orthographicSize : CameraOrthoDefaultSize;
    float half = size * engine::Camera::aspect();
    if (!cameraInUltimateSkill) half /= MaxCameraOrthographicRatio;
    return CameraTransform()->position().x - half;
}

// Mirrors GetLeft; change both together, or the two limits stop being centred on the camera.
float BattleCamera::GetRight() const {
    const engine::Camera* cam = mMainCamera.get();
    const float size = cam ? cam->orthographicSize : CameraOrthoDefaultSize;
    float half = size * engine::Camera::aspect();
    if (!cameraInUltimateSkill) half /= MaxCameraOrthographicRatio;
    return CameraTransform()->position().x + half;
}

// If either followed transform is gone, both are taken from the battle manager, so the pair never
// mixes sources. On false, x1 and x2 are left untouched.
bool BattleCamera::ResolveFighters(Vector3& x1, Vector3& x2) {
    engine::Transform* a = mP1.get();
    engine::Transform* b = mP2.get();
    if ((!a || !b) && BattleManager::IsInstanceValid()) {
        BattleManager* bm = BattleManager::I();
        BaseCharacter* p = bm->PlayerCharacter();
        BaseCharacter* e = bm->EnemyCharacter();
        a = p ? p->transform() : nullptr;
        b = e ? e->transform() : nullptr;
    }
    if (!a || !b) return false;
    x1 = a->position();
    x2 = b->position();
    return true;
}

// The size starts to grow at a gap of twice the minimum. With a range of 3.66 to 4.39 and
// scaleOrtho 1, a gap of 10 gives k = (10 - 7.31) / 8.78 = 0.31 and a size of 3.88; from a gap of
// about 16.1 it stays at 4.39. A scaleOrtho of 3 stretches the growth to 2.19, so the size can
// then pass MaxCameraOrthographicSize.
float BattleCamera::TargetSize(float dx) const {
    const float min = MinCameraOrthographicSize, max = MaxCameraOrthographicSize;
    const float k = max > 0.f ? Clamp01((std::fabs(dx) - 2.f * min) / (2.f * max)) : 0.f;
    return min + mOrthoDelta * scaleOrtho * k;
}

// Without a map the midpoint is not clamped and the bottom counts as 0. The current z is passed
// through, so following leaves the depth to the zoom tweens.
Vector3 BattleCamera::TargetPosition(float midX) const {
    const engine::Camera* cam = mMainCamera.get();
    const float size = cam ? cam->orthographicSize : CameraOrthoDefaultSize;
    float x = midX;
    float bottom = 0.f;
    if (const MapInfo* map = mMapInfo.get()) {
        const engine::Bounds2D& b = map->MapBound;
        x = std::fmin(x, b.max().x - size);
        // The left limit wins on a map narrower than the view.
        x = std::fmax(x, b.min().x + size);
        bottom = b.min().y;
    }
    return {x, bottom + MinGroundToCameraOffsetY, CameraTransform()->position().z};
}

void BattleCamera::Update() {
    // The pause is tested before anything else, so it freezes the zoom as well as the movement.
    if (!mIsInitDone || pauseUpdateCamera) return;
    Vector3 x1, x2;
    if (!ResolveFighters(x1, x2)) return;
    engine::Camera* cam = mMainCamera.get();
    if (!cam) return;
    const float dt = engine::Time::deltaTime();
    // The share of the remaining distance covered this frame: about 3.3% at 60 frames a second.
    // The clamp makes a frame of half a second or longer land on the target without overshooting.
    const float k = Clamp01(2.f * dt);

    mTargetOrthographicSize = TargetSize(x1.x - x2.x);
    cam->orthographicSize += (mTargetOrthographicSize - cam->orthographicSize) * k;
    const float max = MaxCameraOrthographicSize > 0.f ? MaxCameraOrthographicSize : 1.f;
    // For a target size of 3.88, a maximum of 4.39, a factor of 35 and scale 1 this is about 31
    // degrees.
    const float fovTarget = scale * mTargetOrthographicSize * static_cast<float>(supportCacularFieldViewCamera) / max;
    cam->fieldOfView += (fovTarget - cam->fieldOfView) * k;

    mTargetPosition = TargetPosition((x1.x + x2.x) * 0.5f);
    engine::Transform* t = CameraTransform();
    // Reached only once both fighters are resolved, so the jump waits for them if they are late.
    // Position jumps here, while size and field of view still ease.
    if (BeginUpdateCamera) {
        t->set_position(mTargetPosition);
        // updateCameraDontMove lets one jump pass without the pause and is used up by it.
        if (updateCameraDontMove) updateCameraDontMove = false;
        else pauseUpdateCamera = true;  // held until the battle menu resumes it after the intro
        BeginUpdateCamera = false;
        return;
    }
    // On a boss level the camera keeps zooming but does not follow the midpoint after the jump.
    if (BattleManager::IsInstanceValid() && BattleManager::I()->IsLevelHasBoss()) return;
    // The step grows with the target size, so a wider view follows faster: 0.39 units a frame at
    // size 3.88, half of that in the tutorial.
    const float step = (GlobalInfo::IsInTutorialBattle ? 0.05f : 0.1f) * mTargetOrthographicSize;
    t->set_position(MoveTowards(t->position(), mTargetPosition, step));
}

// Applies size and field of view at once, without easing. The position is only stored in
// mTargetPosition; the camera itself is not moved here.
void BattleCamera::UpdatePositionCameraByPosition(Vector3 p1, Vector3 p2) {
    mTargetPosition = TargetPosition((p1.x + p2.x) * 0.5f);
    mTargetOrthographicSize = TargetSize(p1.x - p2.x);
    if (engine::Camera* cam = mMainCamera.get()) {
        cam->orthographicSize = mTargetOrthographicSize;
        const float max = MaxCameraOrthographicSize > 0.f ? MaxCameraOrthographicSize : 1.f;
        cam->fieldOfView = mTargetOrthographicSize * 35.f / max * scale;
    }
}

// Asks Update for one more jump that does not pause afterwards. While pauseUpdateCamera is set the
// request just stays pending.
void BattleCamera::UpdateCameraDontMove() {
    BeginUpdateCamera = true;
    updateCameraDontMove = true;
}

// ---- Looks ----

void BattleCamera::UpdateBlackSceen(bool show, engine::Transform*) {
    engine::SpriteRenderer* bg = CutScene_BG.get();
    const GlobalInfo* info = GlobalInfo::IsInstanceValid() ? GlobalInfo::I() : nullptr;
    if (!bg) return;
    // An older fade would keep writing the alpha against the new one. KillTarget finds it because
    // each fade below is given bg as its target.
    engine::Tween::KillTarget(bg);
    const float end = show ? 1.f : 0.f;
    // Without the shared preset the same end alpha is set at once, with no fade.
    if (!info || !info->valueBlackSceen) {
        bg->color.a = end;
        return;
    }
    const ValueTween& p = *info->valueBlackSceen;
    // The tween's lambdas hold this Ref and test it on each call, rather than relying on the raw
    // pointer for as long as the fade runs.
    engine::Ref<engine::SpriteRenderer> ref = bg;
    p.Apply(engine::Tween::To([ref] { return ref ? ref->color.a : 0.f; },
                              [ref](float a) {
                                  if (ref) ref->color.a = a;
                              },
                              end, p.Duration)
                .SetTarget(bg));
}

void BattleCamera::HideCutScene_BG() {
    if (engine::SpriteRenderer* bg = CutScene_BG.get()) {
        // Killed before the alpha is cleared, or the next step of a running fade would bring the
        // backdrop back.
        engine::Tween::KillTarget(bg);
        bg->color.a = 0.f;
    }
}

// Works both ways: on a map without the flag, or with no live game manager, it switches the filter
// off.
void BattleCamera::SetGreyScaleScreen() {
    engine::GreyScaleFilter* f = greyScale.get();
    if (!f) return;
    const GameManager* gm = GameManager::Live();
    const bool grey = gm && gm->GetCurrentConfigMapItem().hasGreyWhenUseUltimate;
    f->Fade = grey ? 0.6f : 0.f;
    f->set_enabled(grey);
}

void BattleCamera::SetLightCamera(const engine::Color& color) {
    if (engine::Camera* cam = mMainCamera.get()) cam->backgroundColor = color;
}

// The animator is left enabled afterwards; switching it off takes StopVibrateCamera.
void BattleCamera::RunVibrateCamera(const std::string& animationName) {
    engine::Animator* anim = animatorCamera.get();
    if (!anim) return;
    anim->set_enabled(true);
    anim->Play(animationName, /*force=*/true);
}

void BattleCamera::StopVibrateCamera() {
    if (engine::Animator* anim = animatorCamera.get()) anim->set_enabled(false);
}

// ---- Hit effects ----

Vector3 BattleCamera::SetDirect(Vector3 direction) {
    // Only stores the tilt, so it must be called before RotateAndZoomCamera. With the default
    // angleRotateCamera a negative x gives a yaw of 35, and zero or a positive x gives -35.
    angle = direction.x < 0.f ? angleRotateCamera : -angleRotateCamera;
    return angle;
}

// A handle of 0 means no routine, so repeated calls do nothing.
void BattleCamera::StopTask(uint64_t& handle) {
    if (handle) StopCoroutine(handle);
    handle = 0;
}

void BattleCamera::StopCameraTweens() {
    engine::Transform* cam = CameraTransform();
    engine::Tween::KillTarget(cam);
    // The pivot may be the camera's own transform, whose tweens are already killed by then.
    if (engine::Transform* pivot = transformRotateCamera.get(); pivot && pivot != cam) engine::Tween::KillTarget(pivot);
}

// Zooms on each call but tilts only on a hard hit. The depth is counted from defalutPostion, not
// from the current z, so quick hits restart toward the same depth and do not add up.
void BattleCamera::RotateAndZoomCamera(int /*comboHit*/, bool hardHit) {
    StopTask(taskRotateAndZoom_);
    StopCameraTweens();
    engine::DOMoveZ(CameraTransform(), defalutPostion.z + positionAddToZoomIn, durationZoomInCamera)
        .SetEase(easeZoomInCamera);
    if (hardHit)
        if (engine::Transform* pivot = transformRotateCamera.get())
            engine::DOLocalRotate(pivot, angle, durationRotateCamera).SetEase(easeRotateCamera);
}

// Both variants are stopped first, so a new request replaces a waiting one and at most one return
// is pending.
void BattleCamera::BackToNormal(bool withHold) {
    StopTask(taskBackNormal_);
    StopTask(taskBackNormalNoHold_);
    uint64_t& slot = withHold ? taskBackNormal_ : taskBackNormalNoHold_;
    slot = StartCoroutine(CRBackToNormal(withHold));
}

// With the hold, the hit's tweens go on during the wait: starting together with a hit, the default
// 0.3 s lets the 0.17 s zoom finish but cuts the 0.5 s tilt short. Without it they are killed at
// once and the camera stays as it is for the delay. Either way they are gone before ReturnToNormal
// starts its own on the same transforms.
engine::Routine BattleCamera::CRBackToNormal(bool withHold) {
    if (withHold) {
        co_await engine::WaitForSeconds(durationHoldCameraZoomIn);
        StopCameraTweens();
    } else {
        StopCameraTweens();
        co_await engine::WaitForSeconds(delayToNormalWhenTouchGround);
    }
    ReturnToNormal();
}

void BattleCamera::ReturnToNormal() {
    // Cleared so that a later hard hit without a new SetDirect does not repeat the old tilt.
    angle = Vector3(0.f);
    if (engine::Transform* pivot = transformRotateCamera.get()) {
        if (rotateCameraToNormalFollowEase)
            engine::DOLocalRotate(pivot, Vector3(0.f), durationRotateOutCamera).SetEase(engine::Ease::Linear);
        else
            pivot->localRotation = engine::Quaternion(1.f, 0.f, 0.f, 0.f);
    }
    engine::Transform* cam = CameraTransform();
    if (zoomOutCamearToNoramalFollowEase) {
        engine::DOMoveZ(cam, defalutPostion.z, durationZoomOutCamera).SetEase(easeZoomOutCamera);
    } else {
        Vector3 p = cam->position();
        p.z = 0.f;
        cam->set_position(p);
    }
}

// ---- Kept for the scene ----

float BattleCamera::GetPlayerDistance() const {
    // A missing manager or fighter gives 0, which RotateCameraFollowDistance reads as touching and
    // so as the full tilt.
    if (!BattleManager::IsInstanceValid()) return 0.f;
    BattleManager* bm = BattleManager::I();
    const BaseCharacter* p = bm->PlayerCharacter();
    const BaseCharacter* e = bm->EnemyCharacter();
    if (!p) return 0.f;
    if (!e) return 0.f;
    return glm::length(p->transform()->position() - e->transform()->position());
}

void BattleCamera::RotateCameraFollowDistance() {
    // The tilt fades with distance: all of angle.y at 0, half at 0.25, none from 0.5 on.
    const float target = angle.y * Clamp01(1.f - 2.f * GetPlayerDistance());
    currentAngle.y = engine::math::MoveTowards(currentAngle.y, target, Clamp01(engine::Time::deltaTime()));
    CameraTransform()->set_localEulerAngles(currentAngle);
}

void BattleCamera::RotateCameraFollowDirect() {
    StopTask(taskRotateFollow_);
    taskRotateFollow_ = StartCoroutine(CRRotateFollowDirect());
}

// Turns for 0.5 s, holds until 1 s has passed, then turns back in 0.05 s. The pivot is fetched
// again after the wait because it may have gone meanwhile.
engine::Routine BattleCamera::CRRotateFollowDirect() {
    if (engine::Transform* pivot = transformRotateCamera.get()) engine::DOLocalRotate(pivot, angle, 0.5f);
    co_await engine::WaitForSeconds(1.f);
    angle = Vector3(0.f);
    if (engine::Transform* pivot = transformRotateCamera.get()) engine::DOLocalRotate(pivot, angle, 0.05f);
}

void BattleCamera::ZoomCamera() {
    StopTask(taskZoom_);
    taskZoom_ = StartCoroutine(CRZoomCamera());
}

// The way in takes 0.17 s, which leaves 0.3 s at depth 2 before the return. Both depths are
// absolute.
engine::Routine BattleCamera::CRZoomCamera() {
    engine::DOMoveZ(CameraTransform(), 2.f, 0.17f);
    co_await engine::WaitForSeconds(0.47f);
    engine::DOMoveZ(CameraTransform(), 0.f, 0.17f);
}

namespace {

// Start-up lights the camera for the chosen map through its hook.
[[maybe_unused]] const bool kCameraHookWired = [] {
    // Only the hook is stored during static initialisation; BattleCamera::I() runs when the hook
    // is called, so no camera is made this early. ViewY becomes the height TargetPosition adds to
    // the bottom of the map.
    StartupHooks::LightBattleCamera = [](const ConfigMapItem& map) {
        BattleCamera* camera = BattleCamera::I();
        camera->SetLightCamera(map.lightColor);
        camera->MinGroundToCameraOffsetY = map.ViewY;
    };
    return true;
}();

}  // namespace
