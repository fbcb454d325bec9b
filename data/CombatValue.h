#pragma once
// One hit box of a skill step: when it is live on the step clock, its shape, and the hit it gives.
#include <string>
#include "data/HitData.h"
#include "data/HitDataIndexName.h"
#include "data/SoundIndex.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class CombatValue {
public:
    std::string nameAnimOpponent;
    float plusAnimDuration = 0.f;
    bool isAnimLoop = false;
    float beginTime = 0.f;
    float endTime = 0.f;
    bool isHitEvent = false;
    engine::Vector2 offsetBox{0.f, 0.f};
    engine::Vector2 sizeBox{0.f, 0.f};
    HitDataIndexName hitIndexName = HitDataIndexName::ULTI_MOVE_SMALL;
    bool useCustomHit = false;
    HitData customHitData;
    SoundIndex customSound = SoundIndex::None;

    static const engine::FieldTable<CombatValue>& Fields();
};
