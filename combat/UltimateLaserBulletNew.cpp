#include "combat/UltimateLaserBulletNew.h"

#include "combat/BaseCharacter.h"
#include "engine/core/Time.h"

void UltimateLaserBulletNew::OnCloned(const engine::CloneMap& map) {
    UltimateSkillBulletNew::OnCloned(map);
    RemapBeam(map);
}

void UltimateLaserBulletNew::SetData(const ProjectileValue& value) {
    UltimateSkillBulletNew::SetData(value);
    if (isResetScale) transform()->localScale = engine::Vector3(1.f);
    StartBeam(owner.get(), transform(), boxCollider2D.get());
}

void UltimateLaserBulletNew::StepFrame(float dt) {
    UltimateSkillBulletNew::StepFrame(dt);
    if (!IsStarted) return;
    if (StepBeam(dt, owner.get(), transform(), boxCollider2D.get())) HideSkill();
}

void UltimateLaserBulletNew::CheckHit() {
    engine::BoxCollider2D* box = boxCollider2D.get();
    BaseCharacter* o = owner.get();
    if (!box || !o) return;
    const engine::Bounds2D b = box->bounds();
    QueryHits(b.center, b.size(), OwnerBodyAngle(), hits_);
    const float dt = engine::Time::deltaTime();
    for (const auto& h : hits_) {
        if (!IsStarted || !isCheckHit) break;
        if (h.small) {
            if (h.skill) h.skill->HideSkill();
            continue;
        }
        BaseCharacter* victim = h.fighter;
        if (!victim) continue;
        if (bulletHitType == BulletHitType::Multip_hit) {
            StepMultiHit(victim, h.point, dt, true);
        } else if (bulletHitType == BulletHitType::One_Hit) {
            if (bulletValue.isSpawnEffectWhenFirstHit) isSpawnEffect = !bulletValue.effectValues.empty();
            if (isHitEvent) {
                const BaseCharacter* op = o->opponent();
                if (op && op->stateID() == StateID::BlockStateID) {
                    isCheckHit = false;
                    ReloadSkill();
                    break;
                }
                LandHit(victim, h.point, false, true);
                if (bulletValue.isBulletHitEvent) SwitchParentToSpawning();
                if (isSpawnEffect) isMove = false;
            } else {
                LandHit(victim, h.point, false, true);
                if (victim->isDead()) {
                    isCheckHit = false;
                    ReloadSkill();
                }
            }
            isCheckHit = false;
        }
    }
}
