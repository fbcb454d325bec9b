/*
 * Moves the fighter by hand each frame and picks the clip that fits the movement. ExcuseState
 * writes the step to the physics controller and to the input's moveX, then reads moveX back to
 * tell walking forward from walking backward. The AI gets moveDirection by name in CheckNextState
 * and decides when to leave.
 */
#include "combat/NPCMoveState.h"

#include "combat/AIControl.h"
#include "combat/BaseCharacter.h"
#include "combat/FighterPhysicController.h"
#include "data/ForceInfo.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void NPCMoveState::ExcuseState() {
    BaseCharacter& f = *_parent;
    FighterPhysicController* ph = f.physicHandler.get();
    if (!ph || !f.animInfo || !f.powerInfo || !f.inputCtr) return;
    const CharacterPower& power = *f.powerInfo;
    if (ph->IsGrounded) {
        // The roll is made per frame, so the jump rate grows with the frame rate: 5 in 1000 at 60
        // frames a second averages about 0.3 jumps a second.
        if (!f.IsBoss() && engine::Random::Range(0, 1000) < kJumpPerMille) {
            const ForceInfo jump(FighterForceMode::OneTime, {0.f, power.jumpSpd.y}, 0.f, 0.f, 9999.f);
            ph->SetForce({1.f, 0.f}, jump, true);
            f.PlayAnimation(f.animInfo->jumpStartAnim, false, false);
        } else {
            const float step = moveDirection.x * power.moveSpd.x * engine::Time::deltaTime();
            // The step is a distance, not a speed: direction -1, speed 5 and a frame of 0.02 give
            // -0.1. In moveX mainly its sign matters below.
            ph->m_NextMovement.x += step;
            f.inputCtr->moveX = step;
        }
    }
    f.UpdateFacingEnemy();
    const Controller& in = *f.inputCtr;
    // Facing has to be updated first, since the same step is forward or backward depending on
    // isFacingRight.
    const bool forward = (in.moveX > 0.f && f.isFacingRight) || (in.moveX < 0.f && !f.isFacingRight);
    if (!ph->IsGrounded)
        f.PlayAnimation(f.animInfo->jumpOnAirAnim, false, false);
    else if (in.moveX != 0.f)
        f.PlayAnimation(forward ? f.animInfo->moveForwardAnim : f.animInfo->moveBackwardAnim, true, false);
}

void NPCMoveState::CheckNextState() {
    if (aiControl) aiControl->MoveStateThinking(moveDirection);
}

void NPCMoveState::ExitState() {
    CharacterMoveState::ExitState();
    isJumpSound = false;
    isWalk = false;
    // Clears the last step so that it does not linger as input for the next state.
    if (_parent->inputCtr) _parent->inputCtr->moveX = 0.f;
}
