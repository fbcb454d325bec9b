#pragma once
// At most one toggle of the group is on; with allowSwitchOff false, one stays on once any was.
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
    ENGINE_COMPONENT(ToggleGroup)

    bool allowSwitchOff = false;

    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : Behaviour(o), allowSwitchOff(o.allowSwitchOff) {}

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other registered toggle off.
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
