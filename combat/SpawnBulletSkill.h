#pragma once
// An ultimate that plays timed animations and spawns timed projectiles, and hands the ultimate
// back once everything is out and the owner's animation has ended.
#include "combat/AnimationTimeData.h"
#include "combat/BaseControlSkill.h"
#include "data/ProjectileData.h"

#include <vector>

class SpawnBulletSkill : public BaseControlSkill {
    ENGINE_COMPONENT(SpawnBulletSkill)

    std::vector<AnimationTimeData> animList;
    std::vector<ProjectileData> bulletList;
    float _runSkillTime = 0.f;
    std::vector<bool> isSpawnAnim;
    std::vector<bool> isSpawnBullet;

    void Awake() override;
    void StartSkill(BaseCharacter* newOwner) override;
    void Update() override;
    virtual void SpawmBullet(const ProjectileData& data);

protected:
    // A spawned projectile placed, not yet started.
    BaseSkill* SpawnPlaced(const ProjectileData& data);
};
