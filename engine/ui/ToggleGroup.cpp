/*
 * Keeps the toggles that belong together and switches the others off when one goes on.
 * NotifyToggleOn and SetAllTogglesOff walk a copy of toggles_, because Set can run listeners that
 * register or unregister toggles meanwhile. References to dead toggles read as null: registering
 * and unregistering purge them, the other methods skip them.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (!t) return;
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
    auto list = toggles_;
    for (auto& r : list) {
        Toggle* other = r.get();
        if (!other || other == t || !other->isOn()) continue;
        other->Set(false, sendCallback);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Lifted for the loop so that the last lit toggle can go off too, then put back to the
    // caller's value.
    allowSwitchOff = true;
    auto list = toggles_;
    for (auto& r : list)
        if (r) r->Set(false, sendCallback);
    allowSwitchOff = old;
}

}  // namespace engine
