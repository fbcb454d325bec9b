#pragma once
// One projectile of a skill step: its spawn time and place, and how the ultimate projectile it makes behaves.
#include <string>
#include <vector>
#include "data/BulletDirection.h"
#include "data/BulletHitType.h"
#include "data/EffectValue.h"
#include "data/HitData.h"
#include "data/HitDataIndexName.h"
#include "data/SoundIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class ProjectileValue {
public:
    std::string nameAnimOpponent;
    float plusAnimDuration = 0.f;
    bool isAnimLoop = false;
    engine::Vector3 PosToPlayAnim{0.f};
    bool isHitEvent = false;
    bool isCheckHit = true;
    bool isSpawnInNPC = false;
    bool isBulletHitEvent = false;
    bool isSpawnEffectWhenFirstHit = false;
    bool isSpawnEffectWhenLastHit = false;
    bool isChangeToIdleWhenHit = false;
    float duration = 0.f;
    float durationHide = 0.f;
    float moveSpeed = 0.f;
    float DelayMove = 0.f;
    int indexBullet = 0;
    engine::Vector2 offsetBox{0.f, 0.f};
    engine::Vector2 size{0.f, 0.f};
    engine::Vector3 offset{0.f};
    engine::Vector3 targetMove{0.f};
    BulletDirection bulletType = BulletDirection::Horizontal;
    BulletHitType bulletHitType = BulletHitType::One_Hit;
    HitDataIndexName hitIndexName = HitDataIndexName::ULTI_MOVE_SMALL;
    HitDataIndexName hitIndexNameAtLast = HitDataIndexName::ULTI_MOVE_SMALL;
    std::vector<EffectValue> effectValues;
    bool useCustomHit = false;
    HitData customHitData;
    SoundIndex customSound = SoundIndex::None;
    HitData customHitDataAtLast;
    SoundIndex customSoundAtLast = SoundIndex::None;
    // The ultimate skill object that spawned the projectile; not stored. Empty in a skill's shared
    // steps, where the spawning skill names itself to the projectile instead.
    engine::Ref<engine::GameObject> ParentSkill;

    static const engine::FieldTable<ProjectileValue>& Fields();
};
