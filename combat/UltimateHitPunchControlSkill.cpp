/*
 * Plays a list of combo-hit assets one after another as an ultimate. StartSkill measures the
 * animation lengths and enters the first asset; SkillUpdate runs the clock, tests the hit windows
 * and enters the next asset when the time is up. EnterAsset relies on both callers for a valid
 * index and owner.
 */
#include "combat/UltimateHitPunchControlSkill.h"

#include "combat/BaseCharacter.h"
#include "combat/FighterPhysicController.h"
#include "engine/core/Time.h"

void UltimateHitPunchControlSkill::StartSkill(BaseCharacter* newOwner) {
    PhaseSkillControl::StartSkill(newOwner);
    if (!IsStarted) return;
    BaseCharacter* o = owner.get();
    // With nothing to play the skill reports a miss at once, so the ultimate does not wait for an
    // end that can't come.
    if (animationHitData.empty() || !o) {
        OnMiss();
        return;
    }
    _runStateTime = 0.f;
    _runDurationTime = 0.f;
    _currentIndex = 0;
    _durationAnims.Fill(animationHitData, o->Animator.get());
    EnterAsset();
}

void UltimateHitPunchControlSkill::EnterAsset() {
    BaseCharacter* o = owner.get();
    const AnimationHitData& asset = animationHitData[static_cast<size_t>(_currentIndex)];
    // One flag per hit window, all cleared, so hits of the previous asset don't close windows of
    // this one.
    hitEventTriggered.assign(asset.hitEvent.size(), false);
    _atkDirection = o->GetAtkDirection(false);
    o->UpdateFacingEnemy();
    o->PlayAnimation(asset.animeName, false, false);
    if (FighterPhysicController* ph = o->physicHandler.get()) ph->SetForce(_atkDirection, asset.forceInfo, true);
}

void UltimateHitPunchControlSkill::SkillUpdate() {
    PhaseSkillControl::SkillUpdate();
    if (!IsStarted) return;
    BaseCharacter* o = owner.get();
    if (!o || animationHitData.empty()) return;
    const float dt = engine::Time::deltaTime();
    _runDurationTime += dt;
    const size_t index = static_cast<size_t>(_currentIndex);
    const float length = _durationAnims.At(index);
    if (_runDurationTime < length) {
        _runStateTime += dt;
        const AnimationHitData& asset = animationHitData[index];
        for (size_t i = 0; i < asset.hitEvent.size() && i < hitEventTriggered.size(); ++i) {
            const HitEvent& window = asset.hitEvent[i];
            if (hitEventTriggered[i] || window.combatType != CombatType::Combat || _runStateTime < window.hitBeginTime)
                continue;
            // The hit is tested before the end time, so a long frame that jumps over a window of
            // 0.2 to 0.4 s and lands on 0.45 still gets one try. A window closes on its first hit.
            if (o->CheckAtkComboHit(window, nullptr, nullptr, true) || _runStateTime > window.hitEndTime)
                hitEventTriggered[i] = true;
        }
        return;
    }
    if (index + 1 >= animationHitData.size()) {
        OnMiss();
        return;
    }
    ++_currentIndex;
    _runStateTime = 0.f;
    _runDurationTime = 0.f;
    EnterAsset();
}
