/*
 * Runs an endless back-and-forth scale tween on a rectangle between enable and disable, starting
 * from the scale that Awake recorded.
 */
#include "foundation/ZoomInOutObject.h"

#include "engine/tween/TransformTweens.h"

void ZoomInOutObject::Awake() {
    if (engine::RectTransform* rect = rectTRansform.get()) scaleDefault = rect->localScale;
    scaleTargetValue = engine::Vector3(1.f) * scaleTarget;
}

void ZoomInOutObject::OnEnable() {
    engine::RectTransform* rect = rectTRansform.get();
    if (!rect) return;
    // Stop any earlier tween first, or it could go on writing the scale that is reset next.
    engine::Tween::KillTarget(rect);
    rect->localScale = scaleDefault;
    engine::DOScale(rect, scaleTargetValue, timeStep).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void ZoomInOutObject::OnDisable() {
    if (engine::RectTransform* rect = rectTRansform.get()) engine::Tween::KillTarget(rect);
}
