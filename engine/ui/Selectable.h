#pragma once
// Base of the widgets a person can operate (buttons, toggles, input fields). A selectable acts
// only while it is active, enabled, interactable, and every canvas group above it allows
// interaction.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    // interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override { targetGraphic.Remap(map); }

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
