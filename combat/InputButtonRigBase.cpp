/*
 * Switches a button between a scale pulse and a fade of its ready icon to alpha 0; UpdateUI is an
 * empty default for subclasses to override.
 */
#include "combat/InputButtonRigBase.h"

#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"

void InputButtonRigBase::UpdateUI(float, float, bool) {}

void InputButtonRigBase::PlayAnimStatusIcon(bool isFull) {
    if (!IconActive || !IconDeactive || !valueAnimFullIcon || !valueAnimScale) return;
    const ValueTween& s = *valueAnimScale;
    engine::Transform* t = transform();
    if (isFull) {
        // Repeated calls while full must not restart the pulse, so isScaling lets only the first
        // one through until a call with isFull false clears it.
        if (isScaling) return;
        isScaling = true;
        engine::Tween::KillTarget(t);
        t->localScale = s.V3End;
        s.Apply(engine::DOScale(t, s.V2End.x, s.Duration));
        return;
    }
    isScaling = false;
    engine::Tween::KillTarget(t);
    t->localScale = s.V3End;
    engine::Image* icon = IconActive.get();
    engine::Tween::KillTarget(icon);
    valueAnimFullIcon->Apply(engine::DOFade(icon, 0.f, valueAnimFullIcon->Duration));
}

void InputButtonRigBase::OnCloned(const engine::CloneMap& map) {
    IconBGFull.Remap(map);
    IconActive.Remap(map);
    IconDeactive.Remap(map);
    CanvasGroup.Remap(map);
}
