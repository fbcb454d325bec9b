#pragma once
// The special-move button: it shows exactly as much as the control package's button under it.
#include "combat/InputButtonRigBase.h"

class InputNormalSkill : public InputButtonRigBase {
    ENGINE_COMPONENT(InputNormalSkill)
    engine::Ref<engine::Image> KIButtonSprite;

    void UpdateUI(float, float, bool) override {}
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
