#pragma once
// The ultimate button: its charge fills as energy builds up and it pulses once full; it shows as
// much as the control package's button under it.
#include "combat/InputButtonRigBase.h"

class InputUltimate : public InputButtonRigBase {
    ENGINE_COMPONENT(InputUltimate)
    engine::Ref<engine::Image> ULTIMATEButtonSprite;
    // The control package's sprite animator of the button.
    engine::Ref<engine::Behaviour> TouchButtonSpriteAnim;

    void UpdateUI(float value, float costValue, bool isCurrentMpBar) override;
    void OnEnable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
