#pragma once
// A moving box projectile of a normal move or combo fire: flies along a direction chosen at start,
// hits once or several times, can come back to its owner (who waits for it), and ends when it
// leaves the battle area.
#include "combat/BaseSkill.h"
#include "data/BulletDirection.h"
#include "data/BulletHitType.h"
#include "data/HitData.h"
#include "data/HitDataIndexName.h"

#include <string>

class HitboxArea;

class NormalBullet : public BaseSkill {
    ENGINE_COMPONENT(NormalBullet)

    bool _hasBlock = true;
    HitDataIndexName hitIndex = HitDataIndexName::NORMAL_MOVE;
    BulletDirection bulletType = BulletDirection::Horizontal;
    BulletHitType bulletHitType = BulletHitType::One_Hit;
    float moveSpeed = 2.f;
    bool isBulletReturn = false;
    float offsetBulletReturn = 0.f;
    std::string animEnd;
    bool isMissed = false;
    engine::Vector2 moveDirection{0.f};
    engine::Ref<engine::Collider2D> hitCollider;
    const HitData* hitData = nullptr;
    HitDataIndexName multipLastHitIndex = HitDataIndexName::NORMAL_MOVE;
    const HitData* hitDataLastHitMultip = nullptr;
    float durationCheckHit = 0.f;
    float delayTimeHits = 0.f;
    int maxHitNum = 0;
    float _countCheckHit = 0.f;
    int _countHitNum = 0;
    float _lastTimeHit = 0.f;
    float normalizedTimeForceChangeStateIdle = 0.f;
    bool isForceIdle = false;

    void StartSkill(BaseCharacter* newOwner) override;
    void HideSkill() override;
    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Update() override;

    virtual void StepFrame(float dt);
    virtual void CheckMove(float dt);
    virtual bool CheckHit();
    // `victim` is the fighter hit, or nullptr for a contact without one.
    virtual void OnHit(engine::Vector3 point, BaseCharacter* victim);
    virtual void OnMiss() {}

    // Hits landed (tests).
    int hitsLanded() const { return _countHitNum; }

protected:
    void ReportHit(engine::Vector3 point, BaseCharacter* victim);
    // The owner stops waiting and plays its end animation.
    void ReleaseOwner();
    float OwnAngle() const;
    // The first result and what it means for a projectile: enemy small skills are dealt with,
    // and the victim is returned (nullptr for none). False with no result.
    bool FirstContact(engine::Vector2 center, engine::Vector2 size, engine::Vector3& point, BaseCharacter*& victim);

    SkillHitList hits_;
};
