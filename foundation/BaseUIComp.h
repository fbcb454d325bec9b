#pragma once
// Base of the UI pieces that are not screens (bars, toggles, cards, HUD parts). It adds nothing;
// it only marks a component as a piece of the UI.
#include "engine/core/GameObject.h"

namespace KivFramework::UI {

class BaseUIComp : public engine::Behaviour {
    ENGINE_COMPONENT(BaseUIComp)
};

}  // namespace KivFramework::UI
