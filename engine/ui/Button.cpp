/*
 * Passes on only button 0 clicks while active and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
