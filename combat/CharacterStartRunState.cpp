/*
 * Turns the stick into movement, clips and sounds for one update, with separate air and ground
 * paths. The sound flag links the two paths: a step sound sets it, and leaving the ground uses it
 * up.
 */
#include "combat/CharacterStartRunState.h"

#include "combat/BaseCharacter.h"
#include "combat/FighterPhysicController.h"
#include "data/ForceInfo.h"
#include "engine/core/Time.h"

void CharacterStartRunState::ExcuseState() {
    BaseCharacter& f = *_parent;
    FighterPhysicController* ph = f.physicHandler.get();
    if (!ph || !f.animInfo || !f.powerInfo || !f.inputCtr) return;
    const Controller& in = *f.inputCtr;
    const CharacterPower& power = *f.powerInfo;
    const float dt = engine::Time::deltaTime();
    AudioHandle* audio = f.audioHandle.get();
    if (!ph->IsGrounded) {
        // Plays the jump sound once per take-off, and clearing the flag lets the step sound start
        // again after landing.
        if (isJumpSound && audio) audio->PlaySound(SoundIndex::JUMP);
        isJumpSound = false;
        // With a walking speed of 4, a full stick and a 0.02 second step, this adds 0.06 instead
        // of the 0.08 of walking forward.
        ph->m_NextMovement.x += in.moveX * (power.moveSpd.x * 0.75f) * dt;
        return;
    }
    const bool forward = (in.moveX > 0.f && f.isFacingRight) || (in.moveX < 0.f && !f.isFacingRight);
    moveSpeed = in.moveX == 0.f ? engine::Vector2(0.f, 0.f) : (forward ? power.moveSpd : power.backSpd);
    if (in.moveX != 0.f)
        f.PlayAnimation(forward ? f.animInfo->moveForwardAnim : f.animInfo->moveBackwardAnim, true, false);
    if (in.moveY > 0.6f) {
        ph->SetForce({1.f, 0.f}, ForceInfo(FighterForceMode::OneTime, {0.f, power.jumpSpd.y}, 0.f, 0.f, 9999.f), true);
        f.PlayAnimation(f.animInfo->jumpStartAnim, false, false);
    }
    if (!isJumpSound && in.moveX != 0.f && audio) {
        audio->PlaySound(in.moveX < 0.f ? SoundIndex::WALK : SoundIndex::RUN);
        isJumpSound = true;
    }
    ph->m_NextMovement.x += in.moveX * moveSpeed.x * dt;
}
