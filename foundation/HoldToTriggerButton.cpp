/*
 * A press zeroes the timer, Update adds frame time while the hold lasts, and reaching RateTime
 * invokes the button.
 */
#include "foundation/HoldToTriggerButton.h"

#include "engine/core/Time.h"

namespace KivFramework::UI {

void HoldToTriggerButton::OnPointerDown(engine::PointerEventData&) {
    mHoldingTime = 0.f;
    const engine::Button* b = mButton.get();
    mOnHold = b && b->interactable;
}

void HoldToTriggerButton::OnPointerUp(engine::PointerEventData&) { mOnHold = false; }

void HoldToTriggerButton::Update() {
    engine::Button* b = mButton.get();
    if (!mOnHold || !b || !b->interactable) return;
    mHoldingTime += engine::Time::deltaTime();
    if (RateTime > 0.f && mHoldingTime >= RateTime) {
        // Subtracting keeps the overshoot: at 0.15, a total of 0.17 leaves 0.02 towards the next
        // click.
        mHoldingTime -= RateTime;
        b->Invoke();
    }
}

}  // namespace KivFramework::UI
