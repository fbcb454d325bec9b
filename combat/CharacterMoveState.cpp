/*
 * Moves the fighter by stick on the ground and in the air, including the jump, the landing pause
 * and the step sounds. ExcuseState first has UpdateAnimation pick the clip and moveSpeed, then
 * waits out a landing, adds the horizontal step to m_NextMovement and turns the fighter last. The
 * timeRun and durationRun pair is shared: it times the jump-start clip after take-off and the
 * landing clip after touch-down.
 */
#include "combat/CharacterMoveState.h"

#include "combat/BaseCharacter.h"
#include "combat/FighterPhysicController.h"
#include "data/ForceInfo.h"
#include "engine/core/Time.h"

bool CharacterMoveState::UpdateAnimation() {
    BaseCharacter& f = *_parent;
    // These references need all four pointers set; ExcuseState checks them before it calls.
    const FighterPhysicController& ph = *f.physicHandler;
    const CharacterInfo& info = *f.animInfo;
    const CharacterPower& power = *f.powerInfo;
    const Controller& in = *f.inputCtr;
    moveSpeed = engine::Vector2(0.f, 0.f);
    const bool landed = ph.BecameGroundedThisFrame;
    if (!ph.IsGrounded || landed) {
        timeRun += engine::Time::deltaTime();
        if (timeRun < durationRun) return false;
        durationRun = -1.f;
        if (ph.IsGrounded || landed) {
            f.CrossFade(info.jumpGrounding, 0.15f);
            durationRun = f.Animator ? f.Animator->GetAnimDuration(info.jumpGrounding) : 0.f;
            // The landing pause counts from the touch-down, not from the take-off.
            timeRun = 0.f;
            inTouchGround = true;
        } else {
            if (ph.CurrentForce().y != 0.f) moveSpeed = power.jumpSpd;
            if (!f.Animator || f.Animator->currentAnimName() != info.jumpOnAirAnim)
                f.PlayAnimation(info.jumpOnAirAnim, false, false);
        }
        return true;
    }
    const bool right = in.moveX > 0.f, left = in.moveX < 0.f;
    // Direction is judged against facing: facing right with the stick at -1 gives the backward
    // clip and backSpd.
    if ((right && f.isFacingRight) || (left && !f.isFacingRight)) {
        f.PlayAnimation(info.moveForwardAnim, true, false);
        moveSpeed = power.moveSpd;
    } else if (right || left) {
        f.PlayAnimation(info.moveBackwardAnim, true, false);
        moveSpeed = power.backSpd;
    }
    return true;
}

void CharacterMoveState::StartStepSound(bool backward) {
    AudioHandle* audio = _parent->audioHandle.get();
    if (audio) {
        audio->StopSound(SoundIndex::WALK);
        audio->StopSound(SoundIndex::RUN);
        if (backward)
            audio->PlaySoundDelay(SoundIndex::WALK, 0.1f);
        else
            audio->PlaySound(SoundIndex::RUN);
    }
    // Marks that a step sound has been started. The airborne branch of ExcuseState needs it set to
    // play the jump sound, then clears it, so the jump is heard once and the steps start again
    // after landing.
    isJumpSound = true;
}

void CharacterMoveState::ExcuseState() {
    BaseCharacter& f = *_parent;
    FighterPhysicController* ph = f.physicHandler.get();
    if (!ph || !f.animInfo || !f.powerInfo || !f.inputCtr) return;
    const Controller& in = *f.inputCtr;
    const CharacterInfo& info = *f.animInfo;
    const CharacterPower& power = *f.powerInfo;
    const float dt = engine::Time::deltaTime();

    UpdateAnimation();

    if (inTouchGround) {
        timeRun += dt;
        // Until the landing clip's length has passed, movement, sounds and turning are all
        // skipped.
        if (timeRun < durationRun) return;
        inTouchGround = false;
        timeRun = 0.f;
        durationRun = -1.f;
    }

    const bool landed = ph->BecameGroundedThisFrame;
    if (!ph->IsGrounded || landed) {
        if (isJumpSound) {
            if (AudioHandle* audio = f.audioHandle.get()) {
                audio->StopSound(SoundIndex::WALK);
                audio->StopSound(SoundIndex::RUN);
                audio->PlaySound(SoundIndex::JUMP);
            }
            isJumpSound = false;
        }
        timeRunAnimationMoveBack = 0.f;
        // In the air the stick steers at three quarters of moveSpd: full stick, moveSpd.x 4 and a
        // 0.02 s frame add 4 * 0.75 * 0.02 = 0.06. On the touch-down frame moveSpeed is zero, so
        // the ground step below adds nothing on top.
        ph->m_NextMovement.x += in.moveX * (power.moveSpd.x * 0.75f) * dt;
    }

    if (ph->IsGrounded) {
        if (in.moveY > 0.6f) {
            const ForceInfo jump(FighterForceMode::OneTime, {0.f, power.jumpSpd.y}, 0.f, 0.f, 9999.f);
            ph->SetForce({1.f, 0.f}, jump, true);
            f.PlayAnimation(info.jumpStartAnim, false, false);
            // Keeps UpdateAnimation from switching to the on-air clip until the jump-start clip
            // has run.
            durationRun = f.Animator ? f.Animator->GetAnimDuration(info.jumpStartAnim) : 0.f;
            timeRun = 0.f;
        }
        ph->m_NextMovement.x += in.moveX * moveSpeed.x * dt;
        const bool backward = (f.isFacingRight && in.moveX < 0.f) || (!f.isFacingRight && in.moveX > 0.f);
        if (backward != isWalk) {
            isWalk = backward;
            StartStepSound(backward);
        } else if (!isJumpSound) {
            StartStepSound(backward);
        }
    }

    f.UpdateFacingEnemy();
}

void CharacterMoveState::CheckNextState() {
    BaseCharacter& f = *_parent;
    const Controller* in = f.inputCtr.get();
    if (!in) return;
    const FighterPhysicController* ph = f.physicHandler.get();
    const bool grounded = ph && ph->IsGrounded;
    // The chain is not recorded in indexAtkCombo from here.
    if (StartPressedAction(false)) return;
    // A centred stick in mid-air stays in this state, since idle is entered from here on the
    // ground alone.
    if (in->moveX == 0.f && in->moveY == 0.f && grounded) f.ChangeState(f.idleState.get());
}

void CharacterMoveState::ExitState() {
    if (AudioHandle* audio = _parent->audioHandle.get()) {
        audio->StopSound(SoundIndex::WALK);
        audio->StopSound(SoundIndex::RUN);
    }
    isJumpSound = isWalk = inTouchGround = false;
    timeRunAnimationMoveBack = timeRun = durationRun = 0.f;
}
