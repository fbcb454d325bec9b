/*
 * Joins the projectile logic of an ultimate with a beam. SetData configures the projectile and
 * then starts the beam on its box; each frame runs the projectile step first and the beam step
 * second, and the beam's end hides the skill. CheckHit replaces the base version so that a single
 * hit does not remove the beam.
 */
#include "combat/UltimateLaserBulletNew.h"

#include "combat/BaseCharacter.h"
#include "engine/core/Time.h"

void UltimateLaserBulletNew::OnCloned(const engine::CloneMap& map) {
    UltimateSkillBulletNew::OnCloned(map);
    RemapBeam(map);
}

void UltimateLaserBulletNew::SetData(const ProjectileValue& value) {
    UltimateSkillBulletNew::SetData(value);
    // The scale is reset before StartBeam, which is handed this transform.
    if (isResetScale) transform()->localScale = engine::Vector3(1.f);
    StartBeam(owner.get(), transform(), boxCollider2D.get());
}

void UltimateLaserBulletNew::StepFrame(float dt) {
    UltimateSkillBulletNew::StepFrame(dt);
    if (!IsStarted) return;
    if (StepBeam(dt, owner.get(), transform(), boxCollider2D.get())) HideSkill();
}

void UltimateLaserBulletNew::CheckHit() {
    BaseCharacter* o = owner.get();
    if (!o) return;
    ForEachBoxHit([this, o](BaseCharacter* victim, engine::Vector3 point, float dt) {
        if (bulletHitType == BulletHitType::Multip_hit) {
            StepMultiHit(victim, point, dt, true);
        } else if (bulletHitType == BulletHitType::One_Hit) {
            if (bulletValue().isSpawnEffectWhenFirstHit) isSpawnEffect = !bulletValue().effectValues.empty();
            if (isHitEvent) {
                const BaseCharacter* op = o->opponent();
                // Tested before LandHit, so a block reports no hit at all.
                if (op && op->stateID() == StateID::BlockStateID) {
                    isCheckHit = false;
                    ReloadSkill();
                    return false;
                }
                LandHit(victim, point, false, true);
                if (bulletValue().isBulletHitEvent) SwitchParentToSpawning();
                if (isSpawnEffect) isMove = false;
            } else {
                LandHit(victim, point, false, true);
                // A hit that is not the ultimate's hit event ends the ultimate early if it kills.
                if (victim->isDead()) {
                    isCheckHit = false;
                    ReloadSkill();
                }
            }
            // One hit is enough; the beam stays visible but stops testing.
            isCheckHit = false;
        }
        return true;
    });
}
