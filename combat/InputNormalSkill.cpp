/*
 * Copies the button image's alpha to the canvas group on each update, so both fade together.
 */
#include "combat/InputNormalSkill.h"

void InputNormalSkill::Update() {
    engine::Image* sprite = KIButtonSprite.get();
    engine::CanvasGroup* group = CanvasGroup.get();
    if (sprite && group) group->set_alpha(sprite->color.a);
}

void InputNormalSkill::OnCloned(const engine::CloneMap& map) {
    InputButtonRigBase::OnCloned(map);
    KIButtonSprite.Remap(map);
}
