/*
 * Shows the knocked-out fighter: entering plays the death sound, pauses the look-at and starts the
 * dead clip unless the animator is already on it, and each run of ExcuseState asks for that clip
 * again.
 */
#include "combat/CharacterDeadState.h"

#include "combat/BaseCharacter.h"
#include "combat/LookAtByIKAnimator.h"

void CharacterDeadState::EnterState() {
    BaseCharacter& f = *_parent;
    if (AudioHandle* audio = f.audioHandle.get()) audio->PlaySound(SoundIndex::DEAD);
    if (LookAtByIKAnimator* look = f.lookAtIK.get()) look->PauseLookAt();
    const CharacterInfo* info = f.animInfo.get();
    if (info && !(f.Animator && f.Animator->currentAnimName() == info->DeadAnim)) f.PlayAnimation(info->DeadAnim, false, true);
}

void CharacterDeadState::ExcuseState() {
    if (const CharacterInfo* info = _parent->animInfo.get()) _parent->PlayAnimation(info->DeadAnim, false, true);
}
