/*
 * Overrides the spawn step to correct a projectile's x after it is placed and before it starts.
 */
#include "combat/SpidermanControlSkill.h"

#include "combat/BaseCharacter.h"

#include <algorithm>

void SpidermanControlSkill::SpawmBullet(const ProjectileData& data) {
    BaseSkill* bullet = SpawnPlaced(data);
    if (!bullet) return;
    const BaseCharacter* o = owner.get();
    const BaseCharacter* e = o ? o->opponent() : nullptr;
    if (o && e) {
        engine::Transform* t = bullet->transform();
        engine::Vector3 p = t->position();
        const float ox = o->transform()->position().x;
        const float ex = e->transform()->position().x;
        // With the owner at 0 and the opponent at 5, a spawn x of 3 becomes 5 and 7 stays;
        // otherwise the rule is mirrored.
        p.x = ox < ex ? std::max(p.x, ex) : std::min(p.x, ex);
        t->set_position(p);
    }
    bullet->StartSkill(owner.get());
}
