/*
 * Turns a fill value into a sideways shift of the bar's rectangle: Awake measures the parent's
 * width once, set_fillAmount derives the x position from it, and the tween feeds the same setter
 * on each step.
 */
#include "state/MyProgress.h"

#include "state/GameManager.h"

#include <algorithm>

void MyProgress::Awake() {
    engine::RectTransform* parent = engine::RectTransform::Of(transform()->parent() ? transform()->parent()->gameObject() : nullptr);
    _parentWidth = parent ? parent->size().x : 0.f;
    _myRect = engine::RectTransform::Of(gameObject());
    if (engine::Image* img = imageProgress.get())
        img->type = GameManager::isNoelEvent ? engine::Image::Type::Tiled : engine::Image::Type::Sliced;
}

void MyProgress::OnCloned(const engine::CloneMap& map) {
    _myRect.Remap(map);
    imageProgress.Remap(map);
    // A copied handle would refer to the source bar's tween, so the clone starts with none of its
    // own.
    tween = engine::Tween();
}

void MyProgress::set_fillAmount(float value) {
    _fillAmount = value;
    if (engine::RectTransform* rect = _myRect.get()) {
        const engine::Vector2 p = rect->anchoredPosition();
        // With a parent 200 wide, fill 0.25 gives x = -(200 - 50) = -150. Nothing is clamped here;
        // only DOFillAmount limits its end value.
        rect->set_anchoredPosition({-(_parentWidth - _parentWidth * value), p.y});
    }
}

engine::Tween MyProgress::DOFillAmount(float endValue, float duration) {
    const float end = std::clamp(endValue, 0.f, 1.f);
    engine::Ref<MyProgress> self = this;
    tween = engine::Tween::To([self] { return self ? self->fillAmount() : 0.f; },
                              [self](float v) {
                                  if (MyProgress* p = self.get()) p->set_fillAmount(v);
                              },
                              end, duration)
                .SetTarget(this);
    return tween;
}

void MyProgress::KillDOFillAmount() {
    if (tween.IsActive()) tween.Kill(false);
    tween = engine::Tween();
}
