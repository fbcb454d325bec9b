/*
 * Turns pointer events and calls from code into queued presses and releases of a named button,
 * under this control's own holder id. Presses and taps must pass CanTouch; releases skip it, so a
 * locked or disabled button can still let go.
 */
#include "engine/input/VirtualButton.h"

#include "engine/core/Debug.h"
#include "engine/input/TouchControls.h"

namespace engine {

bool VirtualButton::CanTouch(const char* what) const {
    const char* why = nullptr;
    if (!gameObject() || !gameObject()->activeInHierarchy()) why = "inactive";
    else if (!isActiveAndEnabled()) why = "disabled";
    else if (locked_) why = "locked";
    if (!why) return true;
    Debug::Logf("VirtualButton '{}': {} refused: {}", buttonName, what, why);
    return false;
}

void VirtualButton::SetLocked(bool locked) {
    locked_ = locked;
    if (locked) Release();
}

bool VirtualButton::Press() {
    if (!CanTouch("press")) return false;
    TouchControls::QueueButton(buttonName, Holder(), true);
    return true;
}

// Without a matching press this changes nothing, since Apply finds no holder to remove.
void VirtualButton::Release() { TouchControls::QueueButton(buttonName, Holder(), false); }

bool VirtualButton::Tap() {
    if (!CanTouch("tap")) return false;
    TouchControls::QueueButton(buttonName, Holder(), true);
    TouchControls::QueueButton(buttonName, Holder(), false, 1);
    return true;
}

// Reads applied state, so it stays false after Press until the next input phase.
bool VirtualButton::isHeld() const { return TouchControls::HeldBy(buttonName, Holder()); }

void VirtualButton::OnPointerDown(PointerEventData&) {
    // Testing the lock here avoids a log line for each touch on a locked button.
    if (!locked_) Press();
}
void VirtualButton::OnPointerUp(PointerEventData&) { Release(); }

void VirtualButton::OnEnable() { TouchControls::Register(this); }

void VirtualButton::OnDisable() {
    TouchControls::Unregister(this);
    Release();
}

}  // namespace engine
