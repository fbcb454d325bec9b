/*
 * Keeps the state the pointer handlers share: the scale to return to, whether a press is in
 * progress, and the button whose interactable flag is checked when the press begins.
 */
#pragma once
// A button that grows while it is held and shrinks back when let go or left.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace KivFramework::UI {

class HoldToScaleButton : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
    ENGINE_COMPONENT(HoldToScaleButton)
    engine::Vector3 ScaleValue{1.2f};
    // Overwritten in Awake with the object's own scale. ScaleValue replaces that scale and does
    // not multiply it, so an object at 2 goes to 1.2 while held.
    engine::Vector3 mBaseScale{1.f};
    bool mOnHold = false;
    engine::Ref<engine::Button> mButton;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnCloned(const engine::CloneMap& map) override { mButton.Remap(map); }
};

}  // namespace KivFramework::UI
