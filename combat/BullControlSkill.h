#pragma once
// A charging ultimate: after its wind-up (timed animations and effects) the owner runs forward and
// whatever the charge touches takes a hit, small ones until the totalHit-th contact, which deals
// the big hit and ends the charge. Contacts are at least hitDelayTime apart; a wall ends a charge
// that touched nothing for a while.
#include "combat/AnimationTimeData.h"
#include "combat/BaseControlSkill.h"
#include "data/EffectData.h"
#include "data/HitData.h"
#include "data/HitDataIndexName.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <vector>

class BaseEffect;
class HitboxArea;

class BullControlSkill : public BaseControlSkill {
    ENGINE_COMPONENT(BullControlSkill)

    bool _hasBlock = true;
    std::vector<AnimationTimeData> animList;
    std::vector<EffectData> fxList;
    engine::Ref<engine::Collider2D> hitCollider;
    float checkHitTime = 0.f;
    float moveSpeed = 0.f;
    float totalHit = 1.f;
    float hitDelayTime = 0.1f;
    HitDataIndexName smallHitIndex = HitDataIndexName::ULTI_MOVE_SMALL;
    HitDataIndexName bigHitIndex = HitDataIndexName::ULTI_MOVE_BIG;
    const HitData* smallHitData = nullptr;
    const HitData* bigHitData = nullptr;
    float _runSkillTime = 0.f;
    int hitCount = 0;
    engine::Vector3 originScale{1.f};
    std::vector<bool> isSpawnAnim;
    std::vector<bool> isSpawnFx;
    std::vector<engine::Ref<BaseEffect>> effectSpawnedList;
    float lastHitTime = -1.f;
    engine::Vector2 hitDirection{0.f};
    bool isMissed = false;

    void Awake() override;
    void StartSkill(BaseCharacter* newOwner) override;
    void HideSkill() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
    // After a contact: the fighter it hit, or none.
    virtual void OnHit(BaseCharacter* victim);
    virtual void OnMiss() {}

private:
    // True when the charge touched something this frame.
    bool CheckContact();
    SkillHitList hits_;
};
