#pragma once
// A projectile of a data-driven ultimate, configured by its step's projectile value. As the
// ultimate's hit event it decides whether the ultimate goes on, switches to spawning or ends.
#include "combat/BaseSkill.h"
#include "data/BulletDirection.h"
#include "data/BulletHitType.h"
#include "data/ProjectileValue.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <memory>

class UltimateSkillBulletNew : public BaseSkill {
    ENGINE_COMPONENT(UltimateSkillBulletNew)

    bool _hasBlock = true;
    float distanceHide = 30.f;
    engine::Ref<engine::GameObject> bulletObj;
    engine::Ref<engine::GameObject> bulletEventObj;
    engine::Ref<engine::Collider2D> collider2D;
    engine::Ref<engine::BoxCollider2D> boxCollider2D;
    BulletDirection bulletType = BulletDirection::Horizontal;
    BulletHitType bulletHitType = BulletHitType::One_Hit;
    bool hasModifileDirect = false;
    float timeToHit = 0.f;
    float durationToEndHit = 0.f;
    float currentDurationToHit = 0.f;
    float lastHitTime = 0.5f;
    bool isHideSkillLastHit = true;
    int IndexEffect = 0;
    bool isHitEvent = false;
    bool isMove = false;
    bool isCheckHit = false;
    bool isSpawnEffect = false;
    float moveSpeed = 0.f;
    float DelayMove = 0.f;
    float deltaTimeMove = 0.f;
    float deltaTimeEffect = 0.f;
    engine::Vector3 moveDirection{0.f};
    const HitData* currentHitData = nullptr;
    engine::Ref<engine::GameObject> parentSkill;

    void StartSkill(BaseCharacter* newOwner) override;
    void OnCloned(const engine::CloneMap& map) override;
    // Configures the bullet from a value it keeps a copy of; `UseData` shares a value of the
    // ultimate's steps instead, so a spawn copies nothing.
    virtual void SetData(const ProjectileValue& value);
    void UseData(std::shared_ptr<const ProjectileValue> value);
    const ProjectileValue& bulletValue() const;
    virtual void CheckHit();
    void Update() override;
    // Ends the parent ultimate (when the owner is still in it) and hides.
    void ReloadSkill();

protected:
    virtual void StepFrame(float dt);
    void Moving(float dt);
    void Effects(float dt);
    // A hit with the value's record (or the custom one) on `victim`.
    void LandHit(BaseCharacter* victim, engine::Vector3 point, bool last, bool blockable);
    // One frame of a multi-hit: a hit every `timeToHit` until `durationToEndHit`, then the last one.
    void StepMultiHit(BaseCharacter* victim, engine::Vector3 point, float dt, bool blockable);
    // Switches the parent ultimate's current step to spawning only.
    void SwitchParentToSpawning();
    float OwnerBodyAngle() const;
    // Queries the hit box (nothing without one) and hands each fighter it overlaps to
    // `onFighter(victim, point, dt)` while the bullet is started and still checks hits, until it
    // returns false; a small skill it meets is hidden.
    template <typename OnFighter>
    void ForEachBoxHit(OnFighter&& onFighter);

    SkillHitList hits_;
    uint64_t hideTask_ = 0;
    std::shared_ptr<const ProjectileValue> value_;
};

template <typename OnFighter>
void UltimateSkillBulletNew::ForEachBoxHit(OnFighter&& onFighter) {
    engine::BoxCollider2D* box = boxCollider2D.get();
    if (!box) return;
    const engine::Bounds2D b = box->bounds();
    QueryHits(b.center, b.size(), OwnerBodyAngle(), hits_);
    const float dt = engine::Time::deltaTime();
    for (const auto& h : hits_) {
        if (!IsStarted || !isCheckHit) break;
        if (h.small) {
            if (h.skill) h.skill->HideSkill();
            continue;
        }
        if (h.fighter && !onFighter(h.fighter, h.point, dt)) break;
    }
}
