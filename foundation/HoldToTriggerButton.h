#pragma once
// A button that clicks again and again while held: the first repeat RateTime seconds (game time)
// after the press, then one every RateTime, as long as it stays interactable.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace KivFramework::UI {

class HoldToTriggerButton : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
    ENGINE_COMPONENT(HoldToTriggerButton)
    float RateTime = 0.15f;
    engine::Ref<engine::Button> mButton;
    bool mOnHold = false;
    float mHoldingTime = 0.f;

    void Awake() override { mButton = GetComponent<engine::Button>(); }
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnCloned(const engine::CloneMap& map) override { mButton.Remap(map); }
};

}  // namespace KivFramework::UI
