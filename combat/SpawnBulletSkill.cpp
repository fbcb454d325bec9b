/*
 * Runs a timeline for an ultimate: one clock, two lists of timed entries and a fired flag for each
 * entry. Update fires what is due until all flags are set, then waits for the owner's animation to
 * end before it gives the ultimate back and hides the skill. Placing and starting a projectile are
 * separate steps, so a subclass can adjust it in between.
 */
#include "combat/SpawnBulletSkill.h"

#include "combat/BaseCharacter.h"
#include "engine/core/Time.h"

void SpawnBulletSkill::Awake() {
    BaseControlSkill::Awake();
    isSpawnAnim.assign(animList.size(), false);
    isSpawnBullet.assign(bulletList.size(), false);
}

void SpawnBulletSkill::StartSkill(BaseCharacter* newOwner) {
    isSpawnAnim.assign(animList.size(), false);
    isSpawnBullet.assign(bulletList.size(), false);
    // A pooled copy starts its clock over, or it would fire everything on its first frame.
    _runSkillTime = 0.f;
    BaseControlSkill::StartSkill(newOwner);
}

void SpawnBulletSkill::Update() {
    if (!IsStarted) return;
    BaseCharacter* o = owner.get();
    if (!o) return;
    bool allOut = true;
    for (bool b : isSpawnAnim) allOut = allOut && b;
    for (bool b : isSpawnBullet) allOut = allOut && b;
    // Two empty lists count as all out, so such a skill only waits for the animation. A missing
    // animator ends it at once.
    if (allOut) {
        const KivFramework::KivBaseAnimator* anim = o->Animator.get();
        if (!anim || anim->normalizedTime() >= 1.f) {
            HandBackUltimate();
            HideSkill();
        }
        return;
    }
    _runSkillTime += engine::Time::deltaTime();
    // Entries need no sorting, and one long frame can fire several: times 0.1 and 0.15 both go out
    // when the clock jumps from 0 to 0.2.
    for (size_t i = 0; i < animList.size(); ++i)
        if (!isSpawnAnim[i] && _runSkillTime >= animList[i].startTime) {
            isSpawnAnim[i] = true;
            o->PlayAnimation(animList[i].animName, false, false);
        }
    for (size_t i = 0; i < bulletList.size(); ++i)
        if (!isSpawnBullet[i] && _runSkillTime >= bulletList[i].timeCreate) {
            isSpawnBullet[i] = true;
            SpawmBullet(bulletList[i]);
        }
}

BaseSkill* SpawnBulletSkill::SpawnPlaced(const ProjectileData& data) {
    BaseCharacter* o = owner.get();
    return o ? o->SpawnProjectile(data) : nullptr;
}

void SpawnBulletSkill::SpawmBullet(const ProjectileData& data) {
    if (BaseSkill* bullet = SpawnPlaced(data)) bullet->StartSkill(owner.get());
}
