/*
 * Applies a hit to a fighter and holds it in the reaction until it may stand again. SetHit records
 * the hit, and UpdateHit, run on entry and on reload, turns it into sound, stun, clip and
 * knock-back; the two custom variants set their own clip and stun at once. SetHit therefore has to
 * come before the state is entered or reloaded. ExcuseState advances the clock that both the stun
 * and the ground effect are measured on, and CheckNextState goes through death, stun, wake-up and
 * idle in that order.
 */
#include "combat/CharacterHittedState.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleCamera.h"
#include "combat/FighterPhysicController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "state/GlobalInfo.h"

#include <cmath>

namespace {

BattleCamera* Camera() { return BattleCamera::IsInstanceValid() ? BattleCamera::I() : nullptr; }

const std::string* RandomOf(const std::vector<std::string>& names) {
    // The integer range must leave out its upper bound, so that three names give 0 to 2. The
    // result points into the given list and lives no longer than it does.
    if (names.empty()) return nullptr;
    return &names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace

BaseCharacter* CharacterHittedState::Attacker() const { return _parent->opponent(); }

void CharacterHittedState::SetHit(engine::Vector2 direction, const HitData& hit, const InforGetHit* inforGetHit) {
    BaseCharacter& f = *_parent;
    _currentInforGetHit = nullptr;
    hitDirection = direction;
    hitData = &hit;
    customHit = false;
    const BaseCharacter* attacker = Attacker();
    const CharacterInfo* attackerInfo = attacker ? attacker->animInfo.get() : nullptr;
    _timeShowEffectGround = attackerInfo ? attackerInfo->timeShowEffectHitGround : 0.2f;
    if (inforGetHit) {
        animationGetHit = inforGetHit->animationGetHit;
        _currentInforGetHit = inforGetHit;
        _hasEffectGround = inforGetHit->hasEffectGround;
    } else {
        animationGetHit.clear();
    }
    // A hit straight up or down pushes the victim backwards.
    if (hitDirection.x == 0.f) hitDirection = -f.GetAtkDirection(true);
    // Set here but not cleared by a softer hit, so a Normal one landing during a hard reaction
    // still leads to the wake-up.
    if (hit.hitType == HitType::Hard || hit.hitType == HitType::Custom) waitForWake = true;
    f.currentHitType = hit.hitType;
}

void CharacterHittedState::SetCustomHit2(engine::Vector2 direction, const HitData& hit, const std::string& animName,
                                         bool isAnimLoop, float stunTime, SoundIndex soundIndex) {
    BaseCharacter& f = *_parent;
    hitDirection = direction;
    hitData = &hit;
    _currentInforGetHit = nullptr;
    customHit = true;
    if (stunTime == -1.f) {
        const BaseCharacter* attacker = Attacker();
        hitPower = attacker ? attacker->GetHitPowerData(hit.hitIndex) : nullptr;
        _stunTime = hitPower ? hitPower->stunTime : 0.f;
    } else {
        _stunTime = stunTime;
    }
    _runStateTime = 0.f;
    if (FighterPhysicController* ph = f.physicHandler.get()) ph->SetForce(hitDirection, hit.hitForce, true);
    if (hit.hitType == HitType::Hard || hit.hitType == HitType::Custom) waitForWake = true;
    f.currentHitType = hit.hitType;
    if (!f.IsBoss() && !animName.empty() && f.currentAnimName != animName) f.PlayAnimation(animName, isAnimLoop, true);
    GlobalInfo::PlaySoundHit(&f, soundIndex);
}

void CharacterHittedState::SetCustomHit(const std::string& animName, bool isAnimLoop, float stunTime) {
    BaseCharacter& f = *_parent;
    if (hitData) GlobalInfo::PlaySoundRandomHit(&f, *hitData);
    _currentInforGetHit = nullptr;
    _stunTime = stunTime;
    // Restarting the clock makes the new stun count in full from now: called 0.3 s into the
    // reaction, a stun of 1 ends 1.3 s after its start.
    _runStateTime = 0.f;
    customHit = true;
    animationGetHit.clear();
    if (!f.IsBoss() && !animName.empty()) f.PlayAnimation(animName, isAnimLoop, true);
}

void CharacterHittedState::UpdateHit() {
    BaseCharacter& f = *_parent;
    if (f.isDead() || !hitData) return;
    // A custom hit has already set its clip and stun, which the code below would replace. One of
    // type Hard goes on regardless and takes its stun from the damage row.
    if (customHit && hitData->hitType != HitType::Hard) return;
    const InforGetHit* info = _currentInforGetHit;
    BaseCharacter* attacker = Attacker();

    if (info && info->soundEnemyGetHit != SoundIndex::None)
        GlobalInfo::PlaySoundHit(&f, info->soundEnemyGetHit);
    else
        GlobalInfo::PlaySoundRandomHit(&f, *hitData);

    hitPower = attacker ? attacker->GetHitPowerData(hitData->hitIndex) : nullptr;
    _stunTime = hitPower ? hitPower->stunTime : 0.f;
    f.UpdateFacingEnemy();

    const CharacterInfo* attackerInfo = attacker ? attacker->animInfo.get() : nullptr;
    // A boss plays its own clip or none. Others take the named clip first and fall back to a
    // random one from the attacker's list for the hit type; an empty list leaves the current clip
    // running.
    if (f.IsBoss()) {
        if (f.customBossInfor && !f.customBossInfor->animationGetHit.empty())
            f.PlayAnimation(f.customBossInfor->animationGetHit, false, true);
    } else if (!animationGetHit.empty()) {
        f.PlayAnimation(animationGetHit, false, true);
    } else if (attackerInfo) {
        const std::string* clip = nullptr;
        switch (hitData->hitType) {
            case HitType::Normal: clip = RandomOf(attackerInfo->hittedNormalAnim); break;
            case HitType::Hard:
            case HitType::Broken: clip = RandomOf(attackerInfo->hittedHardAnim); break;
            case HitType::Custom: clip = RandomOf(attackerInfo->hittedCustomAnim); break;
            case HitType::None: break;
        }
        if (clip) f.PlayAnimation(*clip, false, true);
    }

    if (hitData->hitType == HitType::Normal)
        if (BattleCamera* cam = Camera()) cam->actionBackNormal.Invoke(true);

    _runStateTime = 0.f;
    if (FighterPhysicController* ph = f.physicHandler.get())
        ph->SetForce(hitDirection, info ? info->forceAttackEnemyInfo : hitData->hitForce, true);
    if (info && attacker) attacker->MoveWhenCombo();
}

void CharacterHittedState::EnterState() {
    UpdateHit();
    _parent->ResetNumberBlockHit();
}

void CharacterHittedState::ExitState() { customHit = false; }

void CharacterHittedState::ReloadState(ReloadStateParam*) { UpdateHit(); }

void CharacterHittedState::ExcuseState() {
    BaseCharacter& f = *_parent;
    _runStateTime += engine::Time::deltaTime();
    if (!_hasEffectGround) return;
    if (!f.IsBoss()) {
        // With 0.2 s, a run at 0.19 still waits and one at 0.21 spawns the effect; clearing
        // _hasEffectGround below makes it once per hit. A boss gets no ground effect, just the
        // camera call from 0.08 s on.
        if (_runStateTime < _timeShowEffectGround) return;
        f.SpawmEffectGround();
    } else if (_runStateTime < 0.08f) {
        return;
    }
    _hasEffectGround = false;
    if (BattleCamera* cam = Camera()) cam->actionBackNormal.Invoke(false);
}

void CharacterHittedState::CheckNextState() {
    BaseCharacter& f = *_parent;
    if (f.isDead()) {
        f.ChangeState(f.deadState.get());
        return;
    }
    if (_runStateTime <= _stunTime) return;
    const BaseCharacter* attacker = Attacker();
    // The victim of this hit stays in the reaction as long as the attacker is in the ultimate,
    // even with the stun over.
    if (hitData && hitData->hitIndex == HitDataIndexName::ULTI_MOVE_WAIT && attacker &&
        attacker->stateID() == StateID::UltimateSkillStateID)
        return;
    if (waitForWake) {
        const CharacterInfo* attackerInfo = attacker ? attacker->animInfo.get() : nullptr;
        if (!f.IsBoss() && attackerInfo) f.PlayAnimation(attackerInfo->enemyWakeUpWhenGetHitHard, false, false);
        waitForWake = false;
        if (BattleCamera* cam = Camera()) cam->cameraInUltimateSkill = false;
        // The wake-up takes a pass of its own. Returning here keeps the idle test below from
        // reading the progress of the finished hit clip before the wake-up clip shows in the
        // animator.
        return;
    }
    if (f.Animator && f.Animator->normalizedTime() >= 1.f) f.ChangeState(f.idleState.get());
}
