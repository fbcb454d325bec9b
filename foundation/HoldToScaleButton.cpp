/*
 * A press sets the local scale to ScaleValue; release, leaving or disabling puts back the scale
 * captured in Awake. mOnHold survives leaving, so a pointer that returns mid-press enlarges the
 * button again.
 */
#include "foundation/HoldToScaleButton.h"

namespace KivFramework::UI {

void HoldToScaleButton::Awake() {
    mBaseScale = transform()->localScale;
    mButton = GetComponent<engine::Button>();
}

void HoldToScaleButton::OnDisable() {
    // Disabling can come mid-press, so the hold ends here and the object does not reappear
    // enlarged.
    mOnHold = false;
    transform()->localScale = mBaseScale;
}

void HoldToScaleButton::OnPointerDown(engine::PointerEventData&) {
    const engine::Button* b = mButton.get();
    mOnHold = b && b->interactable;
    if (mOnHold) transform()->localScale = ScaleValue;
}

void HoldToScaleButton::OnPointerUp(engine::PointerEventData&) {
    mOnHold = false;
    transform()->localScale = mBaseScale;
}

void HoldToScaleButton::OnPointerEnter(engine::PointerEventData&) {
    if (mOnHold) transform()->localScale = ScaleValue;
}

void HoldToScaleButton::OnPointerExit(engine::PointerEventData&) {
    if (mOnHold) transform()->localScale = mBaseScale;
}

}  // namespace KivFramework::UI
