#pragma once
// A spawn skill whose projectiles never start between the owner and the opponent: each one is
// moved out to the opponent's x when its spawn point lies between them.
#include "combat/SpawnBulletSkill.h"

class SpidermanControlSkill : public SpawnBulletSkill {
    ENGINE_COMPONENT(SpidermanControlSkill)

    void SpawmBullet(const ProjectileData& data) override;
};
