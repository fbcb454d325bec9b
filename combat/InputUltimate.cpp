/*
 * Hides the button on enable, then copies the image's alpha to the canvas group on each update,
 * while UpdateUI tweens the charge fill.
 */
#include "combat/InputUltimate.h"

#include "engine/ui/UiTweens.h"

void InputUltimate::OnEnable() {
    if (engine::CanvasGroup* group = CanvasGroup.get()) group->set_alpha(0.f);
}

void InputUltimate::Update() {
    engine::Image* sprite = ULTIMATEButtonSprite.get();
    engine::CanvasGroup* group = CanvasGroup.get();
    if (sprite && group) group->set_alpha(sprite->color.a);
}

void InputUltimate::UpdateUI(float value, float costValue, bool isCurrentMpBar) {
    if (!ULTIMATEButtonSprite || !valueAnimFull) return;
    // A bar other than the current one, or a value above the cost, counts as full: with cost 1,
    // 0.4 fills to 0.4 and 1.2 fills to 1.
    const float t = isCurrentMpBar && value <= costValue ? value : 1.f;
    engine::Image* fill = IconBGFull.get();
    if (!fill) return;
    engine::Tween::KillTarget(fill);
    engine::Ref<InputUltimate> self = this;
    valueAnimFull->Apply(engine::DOFillAmount(fill, t, valueAnimFull->Duration)).OnComplete([self, t] {
        if (InputUltimate* b = self.get()) b->PlayAnimStatusIcon(t >= 1.f);
    });
}

void InputUltimate::OnCloned(const engine::CloneMap& map) {
    InputButtonRigBase::OnCloned(map);
    ULTIMATEButtonSprite.Remap(map);
    TouchButtonSpriteAnim.Remap(map);
}
