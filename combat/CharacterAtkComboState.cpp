/*
 * Runs one step of an attack chain, from its clip and push to its hit tests and the choice of what
 * follows. LoadData picks the step's record and sizes the marks that EnterState clears,
 * ExcuseState advances the clock and handles the events that are due, and CheckNextState buffers a
 * further attack or ends the chain. The marks are indexed like the record's lists, so LoadData has
 * to run before the state does. The hit count and the in-combo flag live on the fighter and carry
 * over from step to step.
 */
#include "combat/CharacterAtkComboState.h"

#include "combat/AtkReloadParam.h"
#include "combat/BaseCharacter.h"
#include "combat/BaseEffect.h"
#include "combat/BaseSkill.h"
#include "combat/BattleCamera.h"
#include "combat/FighterPhysicController.h"
#include "engine/core/Time.h"

#include <algorithm>

BasicState* CharacterAtkComboState::NextStep() const {
    const auto& chains = _parent->atkComboState;
    if (_indexComboAtk < 0 || static_cast<size_t>(_indexComboAtk) >= chains.size()) return nullptr;
    const auto& steps = chains[static_cast<size_t>(_indexComboAtk)];
    // In a chain of three, step 2 looks for index 3, which is out of range, so the last step gets
    // nullptr.
    const size_t next = static_cast<size_t>(_comboIndex) + 1;
    return next < steps.size() ? steps[next].get() : nullptr;
}

void CharacterAtkComboState::LoadData() {
    const CharacterInfo* info = _parent->animInfo.get();
    stateData = nullptr;
    if (!info || _indexComboAtk < 0 || static_cast<size_t>(_indexComboAtk) >= info->comboAtkAnims.size()) return;
    const auto& steps = info->comboAtkAnims[static_cast<size_t>(_indexComboAtk)].animationHitDatas;
    if (_comboIndex < 0 || static_cast<size_t>(_comboIndex) >= steps.size()) return;
    stateData = &steps[static_cast<size_t>(_comboIndex)];

    stateDataComboFire = nullptr;
    // Starting values meant to lose against the times of the events. With windows ending at 0.3
    // and 0.5 and miss ends of 0.4 and 0.7, the cut-off becomes 0.5 after a hit and 0.7 after a
    // miss.
    minHitTime = 999999.f;
    maxHitTime = -1.f;
    maxHitTimeWhenNotHitEnemy = -1.f;
    for (const HitEvent& ev : stateData->hitEvent) {
        if (ev.combatType != CombatType::Combat) stateDataComboFire = &ev.comboFire;
        minHitTime = std::min(minHitTime, ev.hitBeginTime);
        maxHitTime = std::max(maxHitTime, ev.hitEndTime);
        maxHitTimeWhenNotHitEnemy = std::max(maxHitTimeWhenNotHitEnemy, ev.hitEndTimeWhenDontTouchEnemy);
    }
    isSpawnEffect.assign(stateDataComboFire ? stateDataComboFire->fx.size() : 0, 0);
    isSpawnProjectile.assign(stateDataComboFire ? stateDataComboFire->projectiles.size() : 0, 0);
    hitEventTriggered.assign(stateData->hitEvent.size(), 0);
    const float clip = _parent->Animator ? _parent->Animator->GetAnimDuration(stateData->animeName) : 0.f;
    // With a 0.8 s clip and a 0.1 s delay the step takes no follow-up input before 0.8 * 0.25 +
    // 0.1 = 0.3 s.
    delayToReturnStateIdle = clip * 0.25f + stateData->delayToReturnStateIdle;
}

void CharacterAtkComboState::EnterState() {
    BaseCharacter& f = *_parent;
    _runStateTime = 0.f;
    _atkDirection = f.GetAtkDirection(false);
    _isHitOP = false;
    _isHitBlock = false;
    _nextState = nullptr;
    hasHitEnemy = false;
    f.UpdateFacingEnemy();
    // The first step raises the flag and EndCombo lowers it, so passing on to a buffered step
    // leaves it set.
    if (_comboIndex == 0) f.SetInComboAtk(true);
    std::fill(hitEventTriggered.begin(), hitEventTriggered.end(), 0);
    std::fill(isSpawnEffect.begin(), isSpawnEffect.end(), 0);
    std::fill(isSpawnProjectile.begin(), isSpawnProjectile.end(), 0);
    if (!stateData) return;
    // Straight to the animator: the fighter's current clip name stays what it was.
    if (f.Animator) f.Animator->CrossFade(stateData->animeName, 0.05f, 0.f, 0.f);
    if (FighterPhysicController* ph = f.physicHandler.get())
        ph->SetForce(f.GetAtkDirection(false), stateData->forceInfo, true);
    if (AudioHandle* audio = f.audioHandle.get()) audio->PlaySound(stateData->soundIndex);
}

void CharacterAtkComboState::SpawnComboFire() {
    BaseCharacter& f = *_parent;
    const ComboFireData* fire = stateDataComboFire;
    if (!fire) return;
    for (size_t i = 0; i < fire->fx.size(); ++i) {
        // timeCreate counts from the start of the step, yet nothing goes before the firing event
        // begins: an effect set for 0.1 under an event starting at 0.3 appears at 0.3.
        if (isSpawnEffect[i] || fire->fx[i].timeCreate > _runStateTime) continue;
        isSpawnEffect[i] = 1;
        if (BaseEffect* fx = f.SpawnFX(fire->fx[i])) fx->StartEffect(&f);
    }
    for (size_t i = 0; i < fire->projectiles.size(); ++i) {
        if (isSpawnProjectile[i] || fire->projectiles[i].timeCreate > _runStateTime) continue;
        isSpawnProjectile[i] = 1;
        if (BaseSkill* skill = f.SpawnProjectile(fire->projectiles[i])) skill->StartSkill(&f);
    }
}

void CharacterAtkComboState::ExcuseState() {
    BaseCharacter& f = *_parent;
    _runStateTime += engine::Time::deltaTime();
    if (!stateData) return;
    for (size_t i = 0; i < stateData->hitEvent.size(); ++i) {
        const HitEvent& ev = stateData->hitEvent[i];
        if (hitEventTriggered[i] || ev.hitBeginTime > _runStateTime) continue;
        if (ev.combatType != CombatType::Combat) {
            // Firing windows stay open: each effect and projectile goes at its own time.
            SpawnComboFire();
            continue;
        }
        const bool touched = f.CheckAtkComboHit(ev, &stateData->inforGetHit, &stateData->inforSlowMotion, true);
        hitEventTriggered[i] = touched ? 1 : 0;
        hasHitEnemy = touched;
        const BaseCharacter* op = f.opponent();
        // A blocked touch uses up the window but neither moves the camera nor raises the hit
        // count.
        if (touched && op && op->stateID() != StateID::BlockStateID) {
            if (BattleCamera::IsInstanceValid()) {
                BattleCamera* cam = BattleCamera::I();
                cam->SetDirect(f.bodyTrans ? f.bodyTrans->localScale : engine::Vector3(1.f));
                cam->RotateAndZoomCamera(f.GetNumberHitAtkCombo(), ev.hitIndex == HitDataIndexName::ATK_COMBO_2);
            }
            f.AddNumberHitAtkCombo();
        }
        // The test above comes first, so a window that falls between two frames still gets one:
        // for 0.20 to 0.22 with frames at 0.19 and 0.23, the box is tested at 0.23 and then
        // closed.
        if (_runStateTime > ev.hitEndTime) hitEventTriggered[i] = 1;
    }
}

void CharacterAtkComboState::EndCombo() {
    BaseCharacter& f = *_parent;
    const Controller* in = f.inputCtr.get();
    const bool stick = in && (in->moveX != 0.f || in->moveY != 0.f);
    f.SetNumberHitAtkCombo(0);
    f.SetInComboAtk(false);
    f.ChangeState(stick ? f.moveState.get() : f.idleState.get());
}

void CharacterAtkComboState::CheckNextState() {
    BaseCharacter& f = *_parent;
    if (_runStateTime < delayToReturnStateIdle) return;
    const bool clipDone = !f.Animator || f.Animator->normalizedTime() >= 1.f;
    if (clipDone && _runStateTime > minHitTime) {
        if (_nextState)
            f.ChangeState(_nextState);
        else
            EndCombo();
        return;
    }
    const float cutOff = hasHitEnemy ? maxHitTime : maxHitTimeWhenNotHitEnemy;
    if (_nextState && _runStateTime > cutOff) {
        f.ChangeState(_nextState);
        return;
    }
    // Buffering comes after the cut-off test, so the next step starts on a later call at the
    // earliest, even when the cut-off has already passed.
    if (!_nextState && f.inputCtr && f.inputCtr->attack) _nextState = NextStep();
}

void CharacterAtkComboState::ReloadState(ReloadStateParam* reloadData) {
    if (const auto* p = dynamic_cast<const AtkReloadParam*>(reloadData)) {
        _isHitOP = p->isHitOP;
        _isHitBlock = p->isHitBlock;
    }
}
