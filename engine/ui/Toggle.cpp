/*
 * Holds an on/off value, shows it through a graphic and keeps it in step with an optional group.
 * Clicks and both public setters go through Set, where the group may overrule a switch-off.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Set(bool value, bool notify) {
    const bool prev = isOn_;
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Turning the last one off is refused unless the group allows it.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // isOn_ was already written, so a refused switch-off is restored here; it then equals
            // prev and raises no event.
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    if (notify && prev != isOn_) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->set_enabled(isOn_);
}

void Toggle::set_group(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(g);
    // A disabled toggle only stores the group; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActive() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        // Passes false for notify, unlike set_group, which leaves that argument at its default.
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    // group_ itself is kept, so OnEnable can join the same group again.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    graphic.Remap(map);
    group_.Remap(map);
}

}  // namespace engine
