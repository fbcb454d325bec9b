#pragma once
// An ultimate whose fly steps carry the owner to the opponent in a set time after a delay.
#include "combat/UltimateSkillNew.h"

class FlyUltimateSkillNew : public UltimateSkillNew {
    ENGINE_COMPONENT(FlyUltimateSkillNew)

    float delayStartFly = 0.f;
    float totalTimeFly = 0.f;
    float offsetFlyToEnemy = 0.f;
    bool isFlying = false;
    float flySpeed = 0.f;
    float _countFlyTime = 0.f;

    void SetDataNextAnim() override;

protected:
    // Fly steps give up unlanded boxes, as the normal move does.
    bool KeepsUnlandedBox() const override { return curCombatType != CombatTypeSkill::FlyToEnemy; }
    void StepFrame(float dt) override;
};
