/*
 * Steps through the hit assets on two clocks that restart with each asset: _runDurationTime
 * decides when the clip is over, _runStateTime when its windows open. EnterAsset applies the
 * asset's force and resets the flags that RunHitWindows uses to fire things once. Update runs the
 * windows, then advances or ends the skill, and then looks for reasons to stop early: the owner
 * being hit or the idle threshold being reached.
 */
#include "combat/HitPunchControlSkill.h"

#include "combat/BaseCharacter.h"
#include "combat/BaseEffect.h"
#include "combat/FighterPhysicController.h"
#include "data/SoundIndex.h"
#include "engine/core/Time.h"

void HitPunchControlSkill::StartSkill(BaseCharacter* newOwner) {
    BaseSkill::StartSkill(newOwner);
    BaseCharacter* o = owner.get();
    if (o)
        if (AudioHandle* audio = o->audioHandle.get()) audio->PlaySound(SoundIndex::SPAWN_BULLET);
    if (animationHitData.empty() || !o) {
        HideSkill();
        return;
    }
    _runStateTime = 0.f;
    _runDurationTime = 0.f;
    _currentIndex = 0;
    isForceIdle = false;
    _durationAnims.Fill(animationHitData, o->Animator.get());
    EnterAsset();
}

// Needs an owner and a valid _currentIndex, which both callers check first. The flag lists are
// resized here because RunHitWindows indexes them in step with this asset's lists.
void HitPunchControlSkill::EnterAsset() {
    BaseCharacter* o = owner.get();
    const AnimationHitData& asset = animationHitData[static_cast<size_t>(_currentIndex)];
    hitEventTriggered.assign(asset.hitEvent.size(), false);
    _atkDirection = o->GetAtkDirection(false);
    o->UpdateFacingEnemy();
    if (FighterPhysicController* ph = o->physicHandler.get()) ph->SetForce(_atkDirection, asset.forceInfo, true);
    // The last combo-fire window of the asset is the one that fires.
    stateDataComboFire = ComboFireData();
    for (const HitEvent& e : asset.hitEvent)
        if (e.combatType == CombatType::SpawnProjectile) stateDataComboFire = e.comboFire;
    isSpawnEffect.assign(stateDataComboFire.fx.size(), false);
    isSpawnProjectile.assign(stateDataComboFire.projectiles.size(), false);
}

void HitPunchControlSkill::Update() {
    if (!IsStarted) return;
    BaseCharacter* o = owner.get();
    if (!o) {
        HideSkill();
        return;
    }
    const float dt = engine::Time::deltaTime();
    _runDurationTime += dt;
    // The windows run before the length test, so the frame that ends a clip still serves them.
    RunHitWindows();
    const size_t index = static_cast<size_t>(_currentIndex);
    const float length = _durationAnims.At(index);
    // Time past the end isn't carried over, and at most one asset is passed per frame, even with
    // zero lengths.
    if (_runDurationTime >= length) {
        if (index + 1 >= animationHitData.size()) {
            HideSkill();
            return;
        }
        ++_currentIndex;
        _runStateTime = 0.f;
        _runDurationTime = 0.f;
        EnterAsset();
    }
    if (o->stateID() == StateID::HittedStateID) {
        HideSkill();
        return;
    }
    // A threshold of zero turns the early return to idle off.
    if (normalizedTimeForceChangeStateIdle != 0.f && !isForceIdle) {
        const KivFramework::KivBaseAnimator* anim = o->Animator.get();
        if (anim && anim->normalizedTime() >= normalizedTimeForceChangeStateIdle) {
            isForceIdle = true;
            o->ChangeState(o->idleState.get());
            HideSkill();
        }
    }
}

void HitPunchControlSkill::RunHitWindows() {
    BaseCharacter* o = owner.get();
    _runStateTime += engine::Time::deltaTime();
    const AnimationHitData& asset = animationHitData[static_cast<size_t>(_currentIndex)];
    for (size_t i = 0; i < asset.hitEvent.size() && i < hitEventTriggered.size(); ++i) {
        if (hitEventTriggered[i]) continue;
        const HitEvent& window = asset.hitEvent[i];
        if (_runStateTime < window.hitBeginTime) continue;
        if (window.combatType == CombatType::Combat) {
            // The hit check comes before the end test, so a window shorter than a frame still gets
            // one try: for 0.10 to 0.12, a clock jumping from 0.09 to 0.14 checks once and then
            // closes it.
            if (o->CheckAtkComboHit(window, nullptr, nullptr, _hasBlock) || _runStateTime > window.hitEndTime)
                hitEventTriggered[i] = true;
        } else if (window.combatType == CombatType::SpawnProjectile) {
            // This window is never marked as triggered; the flags per item prevent repeats.
            // timeCreate counts from the asset's start, so an item due at 0.1 in a window opening
            // at 0.2 appears at 0.2.
            for (size_t k = 0; k < stateDataComboFire.fx.size(); ++k)
                if (!isSpawnEffect[k] && _runStateTime >= stateDataComboFire.fx[k].timeCreate) {
                    isSpawnEffect[k] = true;
                    if (BaseEffect* fx = o->SpawnFX(stateDataComboFire.fx[k])) fx->StartEffect(o);
                }
            for (size_t k = 0; k < stateDataComboFire.projectiles.size(); ++k)
                if (!isSpawnProjectile[k] && _runStateTime >= stateDataComboFire.projectiles[k].timeCreate) {
                    isSpawnProjectile[k] = true;
                    if (BaseSkill* p = o->SpawnProjectile(stateDataComboFire.projectiles[k])) p->StartSkill(o);
                }
        }
    }
}
