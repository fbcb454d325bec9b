#pragma once
// A bomb that flies in a straight line to the ground under the opponent and explodes there.
#include "combat/BaseSkill.h"

class GroundBombSkill : public BaseSkill {
    ENGINE_COMPONENT(GroundBombSkill)

    float moveSpeed = 10.f;
    engine::Ref<BaseSkill> explosionTemplate;
    bool RotateToTarget = false;

    void StartSkill(BaseCharacter* newOwner) override;
    void HideSkill() override;
    // The flight is over: the explosion starts where the bomb is.
    void Explode();
};
