#pragma once
// One effect of a scripted move: the object id in the owner's pools, when it spawns (seconds on the
// step clock) and where (x mirrored by the owner's attack direction).
#include "data/AssetHandle.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class EffectValue {
public:
    int id = 0;
    float duration = 0.f;
    engine::Vector3 offset{0.f};
    bool isSpawnInNPC = true;  // spawn at the opponent's position

    static const engine::FieldTable<EffectValue>& Fields();
};
