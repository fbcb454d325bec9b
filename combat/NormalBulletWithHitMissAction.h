#pragma once
// A projectile that starts scripted actions when it hits (the victim is in its hit state) or when
// it misses (no victim, a blocked hit, or past the opponent), once per flight.
#include "combat/NormalBullet.h"
#include "combat/SkillActionList.h"
#include "engine/core/Json.h"

#include <cstdint>

class NormalBulletWithHitMissAction : public NormalBullet {
    ENGINE_COMPONENT(NormalBulletWithHitMissAction)

    float missDistance = 1.f;
    float DelayDestroy = 0.f;
    SkillActionList hitActionList;
    SkillActionList missActionList;
    int hitActionsStarted = 0;
    int missActionsStarted = 0;

    void StartSkill(BaseCharacter* newOwner) override;
    void StepFrame(float dt) override;
    void OnHit(engine::Vector3 point, BaseCharacter* victim) override;
    void OnMiss() override;

private:
    uint64_t destroyTask_ = 0;
};
