/*
 * Tracks whether the pointer is pressed on and inside a widget; a press counts only while the
 * widget is active and interactable, but a release is accepted in any state.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && gameObject() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsActive() && IsInteractable()) pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

// Clears both flags so a widget enabled again does not start out pressed or hovered.
void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
}

}  // namespace engine
