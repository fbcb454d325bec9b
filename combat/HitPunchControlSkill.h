#pragma once
// A normal special move made of combo-hit assets played one after another: each asset's timed
// melee windows go through the owner's melee check, and its combo-fire window spawns effects and
// projectiles at their times. The owner's special-move state plays the animations; this skill
// only keeps their clocks.
#include "combat/BaseSkill.h"
#include "combat/HitAnimationLengths.h"
#include "data/AnimationHitData.h"
#include "data/ComboFireData.h"

#include <vector>

class HitPunchControlSkill : public BaseSkill {
    ENGINE_COMPONENT(HitPunchControlSkill)

    bool _hasBlock = true;
    std::vector<AnimationHitData> animationHitData;
    float normalizedTimeForceChangeStateIdle = 0.f;
    bool isForceIdle = false;
    engine::Vector2 _atkDirection{0.f};
    int _currentIndex = 0;
    float _runStateTime = 0.f;
    float _runDurationTime = 0.f;
    HitAnimationLengths _durationAnims;
    std::vector<bool> hitEventTriggered;
    ComboFireData stateDataComboFire;
    std::vector<bool> isSpawnEffect;
    std::vector<bool> isSpawnProjectile;

    void StartSkill(BaseCharacter* newOwner) override;
    void Update() override;

private:
    void EnterAsset();
    void RunHitWindows();
};
