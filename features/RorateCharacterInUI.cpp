/*
 * Turns the horizontal part of a drag into a yaw step on the linked transform, and does nothing
 * while none is set.
 */
#include "features/RorateCharacterInUI.h"

#include "engine/core/Time.h"

void RorateCharacterInUI::OnDrag(engine::PointerEventData& e) {
    if (engine::Transform* t = tranformObjectRotate.get())
        t->Rotate(engine::Vector3(0.f, -(e.delta.x * engine::Time::deltaTime() * speedRotate), 0.f), false);
}
