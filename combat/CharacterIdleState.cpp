/*
 * Turns the fighter to its opponent, lets a landing clip finish and then fades into the idle clip
 * once per entry. EnterState runs ExcuseState at once, so a landing on that very frame is seen;
 * CheckNextState tries the action buttons before the stick.
 */
#include "combat/CharacterIdleState.h"

#include "combat/BaseCharacter.h"
#include "combat/FighterPhysicController.h"
#include "engine/core/Time.h"

void CharacterIdleState::EnterState() {
    hasCrossFadeIdle = false;
    ExcuseState();
    if (AudioHandle* audio = _parent->audioHandle.get()) {
        audio->StopSound(SoundIndex::WALK);
        audio->StopSound(SoundIndex::RUN);
    }
}

void CharacterIdleState::ExcuseState() {
    BaseCharacter& f = *_parent;
    f.UpdateFacingEnemy();
    const FighterPhysicController* ph = f.physicHandler.get();
    const CharacterInfo* info = f.animInfo.get();
    if (!ph || !info) return;
    if (ph->BecameGroundedThisFrame) {
        f.CrossFade(info->jumpGrounding, timeCrossFade);
        durationRun = f.Animator ? f.Animator->GetAnimDuration(info->jumpGrounding) : 0.f;
        return;
    }
    if (!ph->IsGrounded) return;
    if (durationRun > 0.f) {
        timeRun += engine::Time::deltaTime();
        // After landing with a 0.3 s clip, timeRun has to reach 0.3 before idle may fade in; -1
        // then marks that no wait is left.
        if (timeRun < durationRun) return;
        timeRun = 0.f;
        durationRun = -1.f;
    }
    if (!hasCrossFadeIdle) {
        hasCrossFadeIdle = true;
        f.CrossFade(info->idleAnim, timeCrossFade);
    }
}

void CharacterIdleState::CheckNextState() {
    BaseCharacter& f = *_parent;
    const Controller* in = f.inputCtr.get();
    if (!in) return;
    if (StartPressedAction(true)) return;
    if (in->moveX != 0.f) {
        // Above 0.6 the move state jumps, so no step sound is started for it.
        if (in->moveY < 0.6f)
            if (AudioHandle* audio = f.audioHandle.get()) audio->PlaySound(in->moveX < 0.f ? SoundIndex::WALK : SoundIndex::RUN);
        f.ChangeState(f.moveState.get());
        return;
    }
    if (in->moveY != 0.f) f.ChangeState(f.moveState.get());
}

void CharacterIdleState::ExitState() {
    timeRun = 0.f;
    durationRun = -1.f;
}
