#pragma once
// A push button. A click (ui::Press, or a pointer click) invokes onClick when the button is
// active and interactable; Invoke() calls the listeners directly, as code does.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)

    UIEvent<> onClick;

    // Calls the listeners whatever the button's state.
    void Invoke() { onClick.Invoke(); }

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
