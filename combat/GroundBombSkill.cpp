/*
 * Picks the landing point once, at the start, so an opponent who moves later isn't followed. A
 * linear tween carries the bomb there and its completion calls Explode, which starts a pooled
 * explosion at the bomb's position and then hides the bomb.
 */
#include "combat/GroundBombSkill.h"

#include "combat/BaseCharacter.h"
#include "combat/BattleManager.h"
#include "combat/PoolManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "foundation/Utility.h"

#include <cmath>

void GroundBombSkill::StartSkill(BaseCharacter* newOwner) {
    BaseSkill::StartSkill(newOwner);
    engine::Transform* t = transform();
    const BaseCharacter* op = newOwner ? newOwner->opponent() : nullptr;
    const engine::Vector3 from = t->position();
    const engine::Vector3 opPos = op ? op->transform()->position() : from;
    const engine::Vector3 target(opPos.x, BattleManager::I()->MapBound.min().y, opPos.z);
    const engine::Vector3 d = target - from;
    if (RotateToTarget) {
        float theta = KivFramework::Utility::AngleInDeg(engine::Vector3(1.f, 0.f, 0.f), d);
        // A negative x scale mirrors the bomb, so half a turn is added to point its front at the
        // target.
        if (t->localScale.x < 0.f) theta += 180.f;
        t->localRotation = engine::Quaternion(engine::Vector3(0.f, 0.f, -theta * engine::math::Deg2Rad));
    }
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // No speed (or no way to go): the bomb lands at once.
    if (!(moveSpeed > 0.f) || !(distance > 0.f) || !std::isfinite(distance)) {
        t->set_position(target);
        Explode();
        return;
    }
    engine::Ref<GroundBombSkill> self(this);
    // Distance over speed keeps the pace constant: 20 units at speed 10 take 2 s.
    engine::DOMove(t, target, distance / moveSpeed)
        .SetTarget(this)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (GroundBombSkill* s = self.get()) s->Explode();
        });
}

void GroundBombSkill::Explode() {
    if (!IsStarted) return;
    BaseCharacter* o = owner.get();
    if (BaseSkill* boom = PoolManager::I()->GetSkill(explosionTemplate.get())) {
        boom->transform()->set_position(transform()->position());
        boom->StartSkill(o);
    }
    HideSkill();
}

void GroundBombSkill::HideSkill() {
    // The flight tween is registered under this skill, so a bomb hidden early neither moves on nor
    // explodes later.
    engine::Tween::KillTarget(this);
    BaseSkill::HideSkill();
}
