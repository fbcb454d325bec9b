#pragma once
// A still area that hits whatever of the opponent it covers at scripted times, then ends a while
// after its last hit.
#include "combat/BaseSkill.h"
#include "data/HitTimeData.h"

#include <cstdint>
#include <vector>

class MultihitSkill : public BaseSkill {
    ENGINE_COMPONENT(MultihitSkill)

    std::vector<HitTimeData> hitTime;
    float AutoDestroyTime = 3.f;
    std::vector<bool> isSpawnHit;
    float _runSkillTime = 0.f;
    engine::Ref<engine::Collider2D> hitCollider;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void StartSkill(BaseCharacter* newOwner) override;
    void Update() override;

private:
    void FireHit(HitDataIndexName index);
    SkillHitList hits_;
    uint64_t hideTask_ = 0;
};
