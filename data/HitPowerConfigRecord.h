#pragma once
// One damage row of a fighter's power table: the hit index, its damage and the stun it causes.
#include "data/DataField.h"
#include "data/HitDataIndexName.h"

class HitPowerConfigRecord {
public:
    HitDataIndexName id = HitDataIndexName::NONE;
    int dame = 0;
    float stunTime = 0.f;

    static const engine::FieldTable<HitPowerConfigRecord>& Fields() {
        static const engine::FieldTable<HitPowerConfigRecord> t{DX_FIELD(HitPowerConfigRecord, id),
                                                                DX_FIELD(HitPowerConfigRecord, dame),
                                                                DX_FIELD(HitPowerConfigRecord, stunTime)};
        return t;
    }
};
