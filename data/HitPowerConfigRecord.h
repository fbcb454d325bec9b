#pragma once
// One damage row of a fighter's power table: the hit index, its damage and the stun it causes.
#include "data/HitDataIndexName.h"
#include "engine/core/JsonFwd.h"

class HitPowerConfigRecord {
public:
    HitDataIndexName id = HitDataIndexName::NONE;
    int dame = 0;
    float stunTime = 0.f;

    static const engine::FieldTable<HitPowerConfigRecord>& Fields();
};
