#pragma once
// An ultimate whose pull steps drag the opponent to the owner, with a pull effect on the
// opponent's named part.
#include "combat/UltimateSkillNew.h"

#include <string>

class BaseEffect;

class ThanosUltimateSkillNew : public UltimateSkillNew {
    ENGINE_COMPONENT(ThanosUltimateSkillNew)

    std::string enemyPullAnim;
    float delayStartPulling = 0.f;
    float maxPullTime = 0.f;
    engine::Ref<BaseEffect> pullEffect;
    std::string pullEffectParentName;
    engine::Vector3 enemyDirection{0.f};
    bool isPulling = false;
    float pullSpeed = 0.f;
    float _countPullTime = 0.f;
    engine::Ref<BaseCharacter> _enemy;
    engine::Ref<BaseEffect> curPullEffect;
    bool isCheckHideEffect = false;

    void StartSkill(BaseCharacter* newOwner) override;
    void SetDataNextAnim() override;
    void HideSkill() override;

protected:
    void StepFrame(float dt) override;
    void HidePullEffect();
};
