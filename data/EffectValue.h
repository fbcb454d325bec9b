#pragma once
// One effect of a scripted move: the object id in the owner's pools, when it spawns (seconds on the
// step clock) and where (x mirrored by the owner's attack direction).
#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "engine/math/Math.h"

class EffectValue {
public:
    int id = 0;
    float duration = 0.f;
    engine::Vector3 offset{0.f};
    bool isSpawnInNPC = true;  // spawn at the opponent's position
    bool IsSpawn = false;

    static const engine::FieldTable<EffectValue>& Fields() {
        static const engine::FieldTable<EffectValue> t{
            DX_FIELD(EffectValue, id),           DX_FIELD(EffectValue, duration), DX_FIELD(EffectValue, offset),
            DX_FIELD(EffectValue, isSpawnInNPC), DX_FIELD(EffectValue, IsSpawn),
        };
        return t;
    }
};
