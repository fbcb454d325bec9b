/*
 * Drives one projectile of an ultimate from its data: flight, hits, follow-up effects and removal.
 * StartSkill resets the counters, UseData or SetData loads the values and aims, and StepFrame then
 * moves, tests hits and spawns effects in that order. Hits go out through LandHit to the skill
 * hooks. There are two ways to end: HideSkill removes just the projectile, while ReloadSkill also
 * tells the parent ultimate to go on.
 */
#include "combat/UltimateSkillBulletNew.h"

#include "combat/BaseCharacter.h"
#include "combat/FighterPhysicController.h"
#include "combat/SkillHooks.h"
#include "combat/UltimateSkillNew.h"
#include "combat/AudioHandle.h"
#include "engine/core/Time.h"
#include "foundation/Utility.h"
#include "state/GlobalInfo.h"

#include <cmath>

void UltimateSkillBulletNew::OnCloned(const engine::CloneMap& map) {
    BaseSkill::OnCloned(map);
    bulletObj.Remap(map);
    bulletEventObj.Remap(map);
    collider2D.Remap(map);
    boxCollider2D.Remap(map);
}

void UltimateSkillBulletNew::StartSkill(BaseCharacter* newOwner) {
    BaseSkill::StartSkill(newOwner);
    if (newOwner)
        if (AudioHandle* audio = newOwner->audioHandle.get()) audio->PlaySound(SoundIndex::SPAWN_BULLET);
    // The counters are cleared at each start, so a projectile that is started again does not carry
    // over hit time or effect progress.
    isSpawnEffect = false;
    currentDurationToHit = 0.f;
    deltaTimeMove = 0.f;
    deltaTimeEffect = 0.f;
    IndexEffect = 0;
    // Exactly one of the two looks is shown, but the normal one is left as it is when there is no
    // event object.
    if (engine::GameObject* ev = bulletEventObj.get()) {
        const bool eventLook = newOwner && newOwner->IsPlayer() && newOwner->IsEventSkin();
        ev->SetActive(eventLook);
        if (engine::GameObject* normal = bulletObj.get()) normal->SetActive(!eventLook);
    }
}

void UltimateSkillBulletNew::UseData(std::shared_ptr<const ProjectileValue> value) {
    if (!value) return;
    value_ = std::move(value);
    // SetData receives the object that value_ already holds, so it sees the same address and makes
    // no copy.
    SetData(*value_);
}

const ProjectileValue& UltimateSkillBulletNew::bulletValue() const {
    // A shared empty value lets callers read fields without a null check before data is set.
    static const ProjectileValue none;
    return value_ ? *value_ : none;
}

void UltimateSkillBulletNew::SetData(const ProjectileValue& value) {
    // Data from elsewhere is copied, because bulletValue is read long after this call and the
    // caller's object may be gone by then.
    if (&value != value_.get()) value_ = std::make_shared<const ProjectileValue>(value);
    moveSpeed = value.moveSpeed;
    isMove = moveSpeed > 0.f;
    parentSkill = value.ParentSkill;
    DelayMove = value.DelayMove;
    isCheckHit = value.isCheckHit;
    isHitEvent = value.isHitEvent;
    // A collider of another shape gives null here, and the size and offset are then skipped.
    boxCollider2D = dynamic_cast<engine::BoxCollider2D*>(collider2D.get());
    if (engine::BoxCollider2D* box = boxCollider2D.get()) {
        box->size = value.size;
        box->offset = value.offsetBox;
    }
    // A timer left from earlier data would hide the projectile too soon.
    if (hideTask_) StopCoroutine(hideTask_);
    hideTask_ = 0;
    if (value.durationHide > 0.f) {
        engine::Ref<UltimateSkillBulletNew> self(this);
        hideTask_ = StartCoroutine(KivFramework::Utility::CRDelayFunction(value.durationHide, [self] {
            if (UltimateSkillBulletNew* s = self.get()) s->HideSkill();
        }));
    }
    bulletType = value.bulletType;
    BaseCharacter* o = owner.get();
    // Aiming needs the owner. Without one the values and the hide timer are set, but direction and
    // rotation stay as they were.
    if (!o) return;
    engine::Transform* t = transform();
    switch (bulletType) {
        case BulletDirection::Free: {
            const BaseCharacter* op = o->opponent();
            const engine::Vector2 target = op && op->bodyCollider ? op->bodyCollider->bounds().center
                                                                  : engine::Vector2(t->position());
            // The aim is taken from a point shifted by targetMove, though the projectile itself is
            // not moved there.
            const engine::Vector3 from = t->position() + value.targetMove;
            engine::Vector3 d(target.x - from.x, target.y - from.y, 0.f);
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            // A target at the same point leaves the direction at zero, so the projectile stays put
            // and keeps its rotation.
            moveDirection = len > 1e-6f ? d / len : engine::Vector3(0.f);
            engine::Vector3 right = moveDirection;
            // Just the drawn direction is flipped, not the flight. Flying left as (-1, 0) with the
            // owner facing left turns it to (1, 0), an angle of 0 instead of 180 degrees.
            if (hasModifileDirect && !o->isFacingRight) right = -right;
            if (len > 1e-6f) t->set_eulerAngles({0.f, 0.f, std::atan2(right.y, right.x) * engine::math::Rad2Deg});
            break;
        }
        case BulletDirection::Vertical:
            moveDirection = o->transform()->up();
            t->set_rotation(o->transform()->rotation());
            break;
        case BulletDirection::Horizontal: {
            const engine::Vector2 d = o->GetAtkDirection(true);
            moveDirection = engine::Vector3(d.x, d.y, 0.f);
            t->set_rotation(o->transform()->rotation());
            break;
        }
        // Keeps whatever direction and rotation the projectile already has.
        case BulletDirection::Diagonal:
            break;
    }
}

void UltimateSkillBulletNew::Update() {
    if (!IsStarted) return;
    StepFrame(engine::Time::deltaTime());
}

// Each step may end the skill, so IsStarted is tested again before the next one. Without that, a
// projectile hidden by Moving could still land a hit in the same frame.
void UltimateSkillBulletNew::StepFrame(float dt) {
    if (isMove) Moving(dt);
    if (IsStarted && isCheckHit) CheckHit();
    if (IsStarted && isSpawnEffect) Effects(dt);
    const BaseCharacter* o = owner.get();
    if (IsStarted && o && o->stateID() == StateID::HittedStateID) ReloadSkill();
}

void UltimateSkillBulletNew::Moving(float dt) {
    const BaseCharacter* o = owner.get();
    if (!o) {
        HideSkill();
        return;
    }
    deltaTimeMove += dt;
    engine::Transform* t = transform();
    // The delay holds back the movement alone; hits are already tested while it waits.
    if (deltaTimeMove >= DelayMove) t->set_position(t->position() + moveDirection * moveSpeed * dt);
    const BaseCharacter* op = o->opponent();
    const FighterPhysicController* ph = o->physicHandler.get();
    // The wall counts when the owner touches it and both fighters face the same way.
    const bool atWall = ph && ph->IsHitWall && op && op->isFacingRight == o->isFacingRight;
    const float bodyY = o->bodyTrans ? o->bodyTrans->position().y : o->transform()->position().y;
    const float y = t->position().y;
    // The height is measured from the owner's body: at height 1 with distanceHide 10, it ends
    // above 11 or below -9. A NaN height would fail both comparisons, hence the isfinite test.
    if (atWall || !std::isfinite(y) || y > bodyY + distanceHide || y < bodyY - distanceHide) {
        // A projectile that carries the hit event must report its end to the ultimate even when it
        // hit nothing.
        if (isHitEvent) ReloadSkill();
        else HideSkill();
    }
}

float UltimateSkillBulletNew::OwnerBodyAngle() const {
    const BaseCharacter* o = owner.get();
    return o && o->bodyTrans ? o->bodyTrans->eulerAngles().z : 0.f;
}

void UltimateSkillBulletNew::LandHit(BaseCharacter* victim, engine::Vector3 point, bool last, bool blockable) {
    BaseCharacter* o = owner.get();
    if (!o) return;
    const ProjectileValue& v = bulletValue();
    SkillHooks::Hit hit;
    hit.attacker = o;
    hit.victim = victim;
    hit.point = engine::Vector3(point.x, point.y, 0.f);
    const engine::Vector2 d = o->GetAtkDirection(false);
    hit.direction = engine::Vector3(d.x, d.y, 0.f);
    hit.blockable = blockable;
    if (v.useCustomHit) {
        hit.custom = true;
        // These point into the data held by value_, so they depend on it staying alive while the
        // hit is reported.
        hit.hitData = last ? &v.customHitDataAtLast : &v.customHitData;
        hit.sound = last ? v.customSoundAtLast : v.customSound;
        hit.nameAnimOpponent = v.nameAnimOpponent;
        hit.isAnimLoop = v.isAnimLoop;
        const KivFramework::KivBaseAnimator* a = o->Animator.get();
        // A negative duration is raised to zero before the extra time is added: 0.8 plus 0.2 gives
        // 1.0, and a missing animator gives 0.2.
        hit.animLength = (a ? std::max(a->GetAnimDuration(v.nameAnimOpponent), 0.f) : 0.f) + v.plusAnimDuration;
    } else {
        currentHitData = o->GetHitInfoData(last ? v.hitIndexNameAtLast : v.hitIndexName);
        hit.hitData = currentHitData;
    }
    SkillHooks::ReportHit(hit);
}

void UltimateSkillBulletNew::SwitchParentToSpawning() {
    engine::GameObject* p = parentSkill.get();
    // Writes the parent's current combat type directly; nothing happens if the parent is gone or
    // is not this kind of ultimate.
    if (auto* ulti = p ? p->GetComponent<UltimateSkillNew>() : nullptr) ulti->curCombatType = CombatTypeSkill::SpawnProjectile;
}

void UltimateSkillBulletNew::CheckHit() {
    ForEachBoxHit([this](BaseCharacter* victim, engine::Vector3 point, float dt) {
        if (bulletValue().isChangeToIdleWhenHit && victim->idleState) victim->ChangeState(victim->idleState.get());
        if (bulletHitType == BulletHitType::Multip_hit) {
            StepMultiHit(victim, point, dt, _hasBlock);
        } else if (bulletHitType == BulletHitType::One_Hit) {
            if (bulletValue().isSpawnEffectWhenFirstHit) isSpawnEffect = !bulletValue().effectValues.empty();
            LandHit(victim, point, false, _hasBlock);
            if (isHitEvent) {
                if (bulletValue().isBulletHitEvent) SwitchParentToSpawning();
                // With effects to play, the projectile stops and stays until Effects has gone
                // through the list and hides it.
                if (isSpawnEffect) isMove = false;
                else HideSkill();
            } else if (victim->isDead()) {
                isCheckHit = false;
                ReloadSkill();
            } else if (!isSpawnEffect) {
                HideSkill();
            }
            // A single-hit projectile is finished with testing, also when it stays on for its
            // effects.
            isCheckHit = false;
        }
        return true;
    });
}

void UltimateSkillBulletNew::Effects(float dt) {
    const auto& list = bulletValue().effectValues;
    // Reached on the frame after the last effect, which is what finally hides the projectile.
    if (IndexEffect >= static_cast<int>(list.size())) {
        isSpawnEffect = false;
        HideSkill();
        return;
    }
    deltaTimeEffect += dt;
    const EffectValue& e = list[static_cast<size_t>(IndexEffect)];
    // The clock is not reset between effects, so durations count from one common start: 0.2 and
    // 0.5 spawn at 0.2 s and 0.5 s, at most one per frame.
    if (deltaTimeEffect < e.duration) return;
    BaseCharacter* o = owner.get();
    const BaseCharacter* at = o && e.isSpawnInNPC ? o->opponent() : o;
    if (o && at) GlobalInfo::SpawnEffect(o, at->transform()->position(), e);
    // The index moves on even if there was no opponent to spawn at, so a missing fighter can't
    // block the list.
    IndexEffect = std::min(IndexEffect + 1, static_cast<int>(list.size()));
}

void UltimateSkillBulletNew::ReloadSkill() {
    BaseCharacter* o = owner.get();
    engine::GameObject* p = parentSkill.get();
    // The ultimate is told just while its owner is still in that state. An owner who was hit has
    // left it, so then the projectile is simply hidden.
    if (o && p && o->stateID() == StateID::UltimateSkillStateID)
        if (auto* ulti = p->GetComponent<UltimateSkillNew>()) ulti->ReloadSkill();
    HideSkill();
}

void UltimateSkillBulletNew::StepMultiHit(BaseCharacter* victim, engine::Vector3 point, float dt, bool blockable) {
    // Time adds up on calls from a hit test, not from the launch. With durationToEndHit 1 and
    // timeToHit 0.3, hits land more than 0.3 s apart until 1 s has built up, and then the last hit
    // follows.
    currentDurationToHit += dt;
    if (currentDurationToHit < durationToEndHit) {
        if (engine::Time::time() - lastHitTime > timeToHit) {
            lastHitTime = engine::Time::time();
            LandHit(victim, point, false, blockable);
        }
        return;
    }
    // Cleared first, so the last hit can't be repeated on the next frame.
    isCheckHit = false;
    LandHit(victim, point, true, blockable);
    if (bulletValue().isSpawnEffectWhenLastHit) isSpawnEffect = !bulletValue().effectValues.empty();
    if (isHideSkillLastHit) HideSkill();
}
