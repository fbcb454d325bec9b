#pragma once
// A skill button of the HUD, laid over the on-screen control package's button: its charge fill,
// its ready and not-ready icons, and the pulse while the skill is ready.
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/BaseUIComp.h"
#include "foundation/ValueTween.h"

#include <optional>

class InputButtonRigBase : public KivFramework::UI::BaseUIComp {
    ENGINE_COMPONENT(InputButtonRigBase)

    engine::Ref<engine::Image> IconBGFull;
    engine::Ref<engine::Image> IconActive;
    engine::Ref<engine::Image> IconDeactive;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    std::optional<ValueTween> valueAnimFullIcon;
    std::optional<ValueTween> valueAnimFull;
    std::optional<ValueTween> valueAnimScale;
    bool isScaling = false;

    // `value`: the charge in [0, 1]; `costValue`: the share this button's skill costs;
    // `isCurrentMpBar`: the energy is still inside its first segment.
    virtual void UpdateUI(float value, float costValue, bool isCurrentMpBar);
    // Pulses while full; stops and dims the ready icon otherwise.
    void PlayAnimStatusIcon(bool isFull);

    void OnCloned(const engine::CloneMap& map) override;
};
