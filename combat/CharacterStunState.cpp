/*
 * Counts the stun time up from zero and goes to idle when the limit is reached.
 */
#include "combat/CharacterStunState.h"

#include "combat/BaseCharacter.h"
#include "engine/core/Time.h"

void CharacterStunState::EnterState() {
    timeState = 0.f;
    if (const CharacterInfo* info = _parent->animInfo.get()) _parent->CrossFade(info->stunAnim, 0.15f);
}

void CharacterStunState::ExcuseState() {
    timeState += engine::Time::deltaTime();
    if (timeFinishStun <= timeState) {
        _parent->isStun = false;
        _parent->ChangeState(_parent->idleState.get());
    }
}

// Clears the flag here too, because another state can cut the stun short before its timer ends.
void CharacterStunState::ExitState() { _parent->isStun = false; }
