/*
 * Silences the step sounds on entry, then keeps the fighter turned to its opponent and idling each
 * update.
 */
#include "combat/CharacterStartIdleState.h"

#include "combat/BaseCharacter.h"
#include "combat/FighterPhysicController.h"

void CharacterStartIdleState::EnterState() {
    if (AudioHandle* audio = _parent->audioHandle.get()) {
        audio->StopSound(SoundIndex::WALK);
        audio->StopSound(SoundIndex::RUN);
    }
}

void CharacterStartIdleState::ExcuseState() {
    BaseCharacter& f = *_parent;
    f.UpdateFacingEnemy();
    const FighterPhysicController* ph = f.physicHandler.get();
    // The landing frame itself is skipped, so the idle clip is first requested one update after
    // touching down.
    if (ph && ph->IsGrounded && !ph->BecameGroundedThisFrame && f.animInfo) f.PlayAnimation(f.animInfo->idleAnim, true);
}
