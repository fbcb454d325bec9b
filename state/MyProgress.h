#pragma once
// A progress bar that slides instead of filling: the bar's rectangle moves left by the empty
// share of its parent's width (fill 1: at x 0; fill 0: a whole parent width to the left).
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class MyProgress : public engine::Behaviour {
    ENGINE_COMPONENT(MyProgress)

    engine::Ref<engine::RectTransform> _myRect;
    float _parentWidth = 0.f;
    engine::Ref<engine::Image> imageProgress;
    engine::Tween tween;

    float fillAmount() const { return _fillAmount; }
    void set_fillAmount(float value);
    // From the current fill to `endValue` (clamped to [0, 1]) over `duration`; the tween is bound
    // to this bar and remembered.
    engine::Tween DOFillAmount(float endValue, float duration);
    // Kills the remembered tween without completing it.
    void KillDOFillAmount();

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    float _fillAmount = 1.f;
};
