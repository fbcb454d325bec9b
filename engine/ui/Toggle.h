#pragma once
// An on/off switch. A click flips isOn; listeners hear every change of the value.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)

    UIEvent<bool> onValueChanged;
    // The check mark: enabled while on.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void set_isOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }

    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
