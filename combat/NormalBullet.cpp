/*
 * Flies a projectile from its owner and resolves what it touches. StartSkill takes the hit data
 * and direction from the owner; then each frame StepFrame moves the bullet, may return the owner
 * to idle, and checks contact while the bullet is inside the map. CheckHit finds the first contact
 * through FirstContact and hands it to OnHit, which reports damage or just shows an effect. For a
 * returning bullet, the owner's isBulletReturn flag is shared state: it keeps the owner waiting
 * and has to be cleared however the flight ends.
 */
#include "combat/NormalBullet.h"

#include "combat/AudioHandle.h"
#include "combat/BaseCharacter.h"
#include "combat/SkillHooks.h"
#include "engine/core/Time.h"

#include <cmath>

void NormalBullet::Awake() {
    BaseSkill::Awake();
    if (!hitCollider && !allCollider2D.empty()) hitCollider = allCollider2D.front().get();
}

void NormalBullet::OnCloned(const engine::CloneMap& map) {
    BaseSkill::OnCloned(map);
    hitCollider.Remap(map);
}

void NormalBullet::StartSkill(BaseCharacter* newOwner) {
    BaseSkill::StartSkill(newOwner);
    isForceIdle = false;
    if (engine::Collider2D* c = hitCollider.get()) c->set_enabled(true);
    if (!newOwner) return;
    if (AudioHandle* audio = newOwner->audioHandle.get()) audio->PlaySound(SoundIndex::SPAWN_BULLET);
    // Written for each bullet, so one that does not return also clears a flag left by an earlier
    // one. While it is set, NPCNormalSkillState does not look for its next state.
    newOwner->isBulletReturn = isBulletReturn;
    hitData = newOwner->GetHitInfoData(hitIndex);
    hitDataLastHitMultip = newOwner->GetHitInfoData(multipLastHitIndex);
    // A reused bullet must not inherit the hit window or hit count of its last flight.
    _countCheckHit = 0.f;
    _countHitNum = 0;
    _lastTimeHit = 0.f;
    engine::Transform* t = transform();
    const engine::Vector3 ownerRight = newOwner->transform()->right();
    // An owner whose right axis is (1, 0) gives 0 degrees, and (-1, 0) gives 180.
    const float rightAngle = std::atan2(ownerRight.y, ownerRight.x) * engine::math::Rad2Deg;
    switch (bulletType) {
        case BulletDirection::Horizontal:
            moveDirection = newOwner->GetAtkDirection(true);
            t->set_eulerAngles({0.f, 0.f, rightAngle});
            break;
        case BulletDirection::Vertical: {
            const engine::Vector3 up = newOwner->transform()->up();
            moveDirection = engine::Vector2(up.x, up.y);
            t->set_rotation(newOwner->transform()->rotation());
            break;
        }
        case BulletDirection::Free:
        case BulletDirection::Diagonal: {
            const BaseCharacter* op = newOwner->opponent();
            const engine::Vector2 target = op && op->bodyCollider ? op->bodyCollider->bounds().center
                                                                  : engine::Vector2(t->position()) + ownerRight.x;
            const engine::Vector2 d = target - engine::Vector2(t->position());
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            // A target on top of the bullet would mean dividing by almost zero, so the owner's
            // facing is used instead.
            moveDirection = len > 1e-6f ? d / len : engine::Vector2(ownerRight.x, ownerRight.y);
            const float dirAngle = std::atan2(moveDirection.y, moveDirection.x) * engine::math::Rad2Deg;
            if (bulletType == BulletDirection::Free) {
                t->set_eulerAngles({0.f, 0.f, dirAngle});
            } else {
                // The remainder wraps the difference to the short way round: -170 against 180 is
                // -350, which becomes 10 degrees.
                const float between = std::fabs(std::remainder(dirAngle - rightAngle, 360.f));
                t->set_eulerAngles({0.f, 0.f, rightAngle});
                t->localRotation = engine::Quaternion(engine::Vector3(0.f, 0.f, -between * engine::math::Deg2Rad));
            }
            t->localScale = engine::Vector3(1.f);
            break;
        }
    }
}

void NormalBullet::HideSkill() {
    // However the flight ends, an owner still waiting for it is let go.
    BaseCharacter* o = owner.get();
    // Runs before the base hide, while the flight still counts as started. Paths that have already
    // cleared the owner's flag skip it, so the end clip is not started twice.
    if (isBulletReturn && o && o->isBulletReturn && IsStarted) ReleaseOwner();
    BaseSkill::HideSkill();
}

void NormalBullet::ReleaseOwner() {
    BaseCharacter* o = owner.get();
    if (!o) return;
    o->isBulletReturn = false;
    // An owner that has left the skill, for example because it was hit, keeps the clip of its new
    // state.
    if (!animEnd.empty() && o->stateID() == StateID::NormalSkillStateID) o->PlayAnimation(animEnd, false, true);
}

void NormalBullet::Update() {
    if (!IsStarted) return;
    StepFrame(engine::Time::deltaTime());
}

void NormalBullet::CheckMove(float dt) {
    engine::Transform* t = transform();
    t->set_position(t->position() + engine::Vector3(moveDirection, 0.f) * moveSpeed * dt);
}

void NormalBullet::StepFrame(float dt) {
    CheckMove(dt);
    BaseCharacter* o = owner.get();
    // A threshold of 0 turns this off, and isForceIdle limits it to once per flight.
    if (o && normalizedTimeForceChangeStateIdle != 0.f && !isForceIdle) {
        const KivFramework::KivBaseAnimator* a = o->Animator.get();
        if (a && a->normalizedTime() >= normalizedTimeForceChangeStateIdle) {
            // An ordinary bullet flies on after its owner goes idle. A returning one waits until
            // the owner's end clip has passed the threshold, then hides together with the change
            // to idle.
            if (!isBulletReturn) {
                isForceIdle = true;
                o->ChangeState(o->idleState.get());
            } else if (a->currentAnimName() == animEnd) {
                isForceIdle = true;
                o->ChangeState(o->idleState.get());
                HideSkill();
                return;
            }
        }
    }
    if (SkillHooks::IsObjectInMap(transform()->position())) {
        switch (bulletHitType) {
            case BulletHitType::One_Hit:
                CheckHit();
                break;
            case BulletHitType::Multip_hit:
                // The window counts time inside the map. With durationCheckHit 0.5 and steps of
                // 0.2, contact is checked at 0.2 and 0.4, and the flight ends at 0.6; fewer than
                // maxHitNum hits by then count as a miss.
                _countCheckHit += dt;
                if (_countCheckHit <= durationCheckHit) {
                    CheckHit();
                } else {
                    if (engine::Collider2D* c = hitCollider.get()) c->set_enabled(false);
                    HideSkill();
                    if (_countHitNum < maxHitNum) OnMiss();
                }
                break;
            case BulletHitType::None:
                break;
        }
    } else {
        // The flag is cleared before HideSkill, so the release there is skipped. Unlike
        // ReleaseOwner, this plays the end clip without looking at the owner's state.
        if (isBulletReturn && o && o->isBulletReturn) {
            o->isBulletReturn = false;
            if (!animEnd.empty()) o->PlayAnimation(animEnd, false, true);
        }
        HideSkill();
    }
}

float NormalBullet::OwnAngle() const { return transform()->eulerAngles().z; }

bool NormalBullet::FirstContact(engine::Vector2 center, engine::Vector2 size, engine::Vector3& point,
                                BaseCharacter*& victim) {
    if (QueryHits(center, size, OwnAngle(), hits_) == 0) return false;
    // Just the first contact counts. It is copied so that the calls below cannot change it by
    // refilling hits_.
    const SkillHit h = hits_.front();
    point = h.point;
    victim = h.fighter;
    if (h.small) {
        // The other bullet is told of the contact without a victim: a One_Hit bullet shows its
        // effect and ends, while a Multip_hit one ignores it and flies on.
        if (auto* other = dynamic_cast<NormalBullet*>(h.skill)) other->OnHit(h.point, nullptr);
        else if (h.skill) h.skill->HideSkill();
        victim = nullptr;
    }
    // A small skill reports no fighter, but the contact still returns true, so OnHit runs with a
    // null victim.
    if (IsSmallSkill()) victim = nullptr;
    return true;
}

bool NormalBullet::CheckHit() {
    engine::Collider2D* c = hitCollider.get();
    // An enabled collider settles the check here; the catch by the owner below is reached when the
    // collider is missing or off.
    if (c && c->enabled()) {
        const engine::Bounds2D b = c->bounds();
        engine::Vector3 point;
        BaseCharacter* victim = nullptr;
        if (!FirstContact(b.center, b.size(), point, victim)) return false;
        OnHit(engine::Vector3(point.x, point.y, 0.f), victim);
        return true;
    }
    BaseCharacter* o = owner.get();
    if (isBulletReturn && o) {
        const float ox = o->transform()->position().x, px = transform()->position().x;
        // Caught means the bullet has come back to the owner within the offset. Facing right with
        // the owner at 2, the bullet at 2.5 and an offset of 0.5, 2 >= 2.0 holds.
        const bool caught = o->isFacingRight ? ox >= px - offsetBulletReturn : ox <= px + offsetBulletReturn;
        if (caught) {
            o->isBulletReturn = false;
            if (!animEnd.empty()) o->PlayAnimation(animEnd, false, true);
            HideSkill();
        }
    }
    return false;
}

void NormalBullet::ReportHit(engine::Vector3 point, BaseCharacter* victim) {
    SkillHooks::Hit hit;
    hit.attacker = owner.get();
    hit.victim = victim;
    hit.point = point;
    hit.direction = engine::Vector3(moveDirection, 0.f);
    hit.hitData = hitData;
    hit.blockable = _hasBlock;
    SkillHooks::ReportHit(hit);
}

void NormalBullet::OnHit(engine::Vector3 point, BaseCharacter* victim) {
    BaseCharacter* o = owner.get();
    BaseCharacter* opponent = o ? o->opponent() : nullptr;
    if (bulletHitType == BulletHitType::Multip_hit) {
        // Contacts without a victim are ignored, and the delay keeps a bullet overlapping a
        // fighter from hitting every frame.
        if (victim && engine::Time::time() - _lastTimeHit > delayTimeHits) {
            _lastTimeHit = engine::Time::time();
            ++_countHitNum;
            // With maxHitNum 3, three contacts are reported and the fourth ends the flight.
            // Setting the count back to 3 keeps it from passing the limit.
            if (_countHitNum > maxHitNum) {
                _countHitNum = maxHitNum;
                if (engine::Collider2D* c = hitCollider.get()) c->set_enabled(false);
                HideSkill();
            } else {
                ReportHit(point, victim);
                // Damage uses hitData, while the effect of these repeated hits comes from
                // hitDataLastHitMultip.
                SkillHooks::SpawnHitEffect(opponent, hitDataLastHitMultip, point, engine::Vector3(moveDirection, 0.f));
            }
        }
    } else if (bulletHitType == BulletHitType::One_Hit) {
        // Without a victim, as when two skills collide, just the effect is shown.
        if (victim) ReportHit(point, victim);
        else SkillHooks::SpawnHitEffect(opponent, hitData, point, engine::Vector3(moveDirection, 0.f));
        if (engine::Collider2D* c = hitCollider.get()) c->set_enabled(false);
        HideSkill();
    }
    // A dead victim also ends a Multip_hit flight before its window or hit count runs out.
    if (victim && victim->isDead()) HideSkill();
}
