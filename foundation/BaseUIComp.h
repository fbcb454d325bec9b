#pragma once
// Base of the UI pieces that are not screens (bars, toggles, cards, HUD parts). It marks a
// component as a piece of the UI and lets the UI driver reach the widgets of its template by the
// name of the field that holds them (see UiDriver.h).
#include "engine/core/GameObject.h"

#include <string_view>

namespace KivFramework::UI {

class BaseUIComp : public engine::Behaviour {
    ENGINE_COMPONENT(BaseUIComp)

    // The component the template field `name` holds; for a list field, its element `index`
    // (index is -1 for a plain field). nullptr when there is no such field: the driver then looks
    // for an object of that name instead. Overridden by pieces whose fields name other pieces.
    virtual engine::Component* UiField(std::string_view /*name*/, int /*index*/) { return nullptr; }
};

}  // namespace KivFramework::UI
