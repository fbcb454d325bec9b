#pragma once
// Marks an object that takes every touch over the screens drawn before it: a tutorial's dimming,
// a popup's lock while it animates, the scene-change overlay. While its object is active the UI
// driver refuses a press of anything drawn before it (see UiDriver.h). It draws nothing itself;
// the object's own graphic (when it has one) also stops rays the usual way.
#include "engine/core/GameObject.h"

#include <vector>

namespace KivFramework::UI {

class InputBlocker : public engine::Behaviour {
    ENGINE_COMPONENT(InputBlocker)

    // The blockers whose object is active and which are enabled, in the order they were enabled.
    static const std::vector<InputBlocker*>& Active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace KivFramework::UI
