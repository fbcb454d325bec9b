/*
 * Holds the guard pose, reacts to blocked hits and drops to idle when the button is let go.
 * ExcuseState does the release check on every run and otherwise keeps the guard clip going, while
 * ReloadState handles a hit on the guard without leaving the state. Without a CharacterInfo the
 * clips and the spark are skipped, but the sound and the push do not depend on it.
 */
#include "combat/CharacterBlockState.h"

#include "combat/BaseCharacter.h"
#include "combat/BaseEffect.h"
#include "combat/FighterPhysicController.h"
#include "data/ForceInfo.h"

void CharacterBlockState::LoadData() {
    if (const CharacterInfo* info = _parent->animInfo.get()) _exitBlockTime = info->exitBlockTime;
}

void CharacterBlockState::EnterState() {
    _countExitBlockTime = 0.f;
    if (const CharacterInfo* info = _parent->animInfo.get()) _parent->PlayAnimation(info->blockAnim, false, false);
}

void CharacterBlockState::ExcuseState() {
    BaseCharacter& f = *_parent;
    if (!f.inputCtr || !f.inputCtr->blockHold) {
        f.ChangeState(f.idleState.get());
        return;
    }
    _countExitBlockTime = 0.f;
    const CharacterInfo* info = f.animInfo.get();
    if (!info) return;
    // The block-hit clip started by ReloadState plays to its end; asking for the guard clip
    // meanwhile would cut it off on the next run.
    const bool hitPlaying =
        f.Animator && f.Animator->currentAnimName() == info->blockHitAnim && f.Animator->normalizedTime() < 1.f;
    if (!hitPlaying) f.PlayAnimation(info->blockAnim, false, false);
}

void CharacterBlockState::CheckNextState() {
    BaseCharacter& f = *_parent;
    if (f.inputCtr && !f.inputCtr->blockHold && _exitBlockTime <= _countExitBlockTime) {
        _countExitBlockTime = 0.f;
        f.ChangeState(f.idleState.get());
    }
}

void CharacterBlockState::ReloadState(ReloadStateParam*) {
    BaseCharacter& f = *_parent;
    if (AudioHandle* audio = f.audioHandle.get()) audio->PlaySound(SoundIndex::BLOCK);
    const CharacterInfo* info = f.animInfo.get();
    if (info) f.PlayAnimation(info->blockHitAnim, false, false);
    f.UpdateFacingEnemy();
    if (info)
        if (BaseEffect* spark = f.SpawnFX(info->blockEffect)) {
            spark->StartEffect(&f);
            if (engine::Transform* body = f.bodyTrans.get()) spark->transform()->SetParent(body, true);
        }
    if (FighterPhysicController* ph = f.physicHandler.get()) {
        const ForceInfo push(FighterForceMode::OneTime, {8.f, 0.f}, 80.f, 0.1f, 9999.f);
        // The direction is read after UpdateFacingEnemy and negated, so the push goes against the
        // fighter's own attack direction.
        ph->SetForce(-f.GetAtkDirection(true), push, true);
    }
}
