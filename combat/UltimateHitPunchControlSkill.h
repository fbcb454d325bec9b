#pragma once
// An ultimate made of combo-hit assets on top of a phase script: the skill plays each asset's
// animation, pushes the owner and tests its melee windows (always blockable); after the last
// asset it reports a miss, which hands the ultimate back. The scripts run alongside.
#include "combat/PhaseSkillControl.h"
#include "combat/HitAnimationLengths.h"
#include "data/AnimationHitData.h"

#include <vector>

class UltimateHitPunchControlSkill : public PhaseSkillControl {
    ENGINE_COMPONENT(UltimateHitPunchControlSkill)

    std::vector<AnimationHitData> animationHitData;
    engine::Vector2 _atkDirection{0.f};
    int _currentIndex = 0;
    float _runStateTime = 0.f;
    float _runDurationTime = 0.f;
    HitAnimationLengths _durationAnims;
    std::vector<bool> hitEventTriggered;

    void StartSkill(BaseCharacter* newOwner) override;
    void SkillUpdate() override;

private:
    void EnterAsset();
};
