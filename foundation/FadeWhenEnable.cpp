/*
 * Fades the box in on the first enabling and schedules its fade-out. The flag is set even when no
 * box is assigned.
 */
#include "foundation/FadeWhenEnable.h"

#include "engine/ui/UiTweens.h"

void FadeWhenEnable::OnEnable() {
    if (hasShowFirst) return;
    hasShowFirst = true;
    ShowObject();
}

void FadeWhenEnable::ShowObject() {
    engine::CanvasGroup* box = CanvasInfoBox.get();
    if (!box) return;
    const float a = box->alpha();
    engine::Tween::KillTarget(box);
    // The time shrinks with the distance left, keeping the speed constant: from alpha 0.6 it takes
    // 0.1 s.
    engine::DOFade(box, 1.f, (1.f - a) * kFadeSeconds).SetEase(engine::Ease::Linear);
    if (tweenObjInfo.IsActive()) tweenObjInfo.Kill();
    engine::Ref<engine::CanvasGroup> ref = box;
    // The 3 s count from the start of the fade-in; the Ref skips the fade-out if the box is gone
    // by then.
    tweenObjInfo = engine::Tween::DelayedCall(kShowSeconds, [ref] {
                       if (engine::CanvasGroup* b = ref.get())
                           engine::DOFade(b, 0.f, kFadeSeconds).SetEase(engine::Ease::Linear);
                   }).SetTarget(box);
}
