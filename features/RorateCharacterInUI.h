#pragma once
// Lets the player turn a 3D model shown in a popup by dragging across the component.
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

class RorateCharacterInUI : public engine::Behaviour, public engine::IDragHandler {
    ENGINE_COMPONENT(RorateCharacterInUI)

    float speedRotate = 20.f;
    engine::Ref<engine::Transform> tranformObjectRotate;

    void OnCloned(const engine::CloneMap& map) override { tranformObjectRotate.Remap(map); }
    void SetTransform(engine::Transform* target) { tranformObjectRotate = target; }
    // Turns the model about its own vertical axis against the horizontal drag.
    void OnDrag(engine::PointerEventData& e) override;
};
