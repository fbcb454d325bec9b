#pragma once
// A hit description of a fighter: its index, kind, the knock-back of the victim and the effect.
#include "data/AssetHandle.h"
#include "data/ForceInfo.h"
#include "data/HitDataIndexName.h"
#include "data/HitType.h"
#include "data/JsonExtras.h"

class HitData {
public:
    HitDataIndexName hitIndex = HitDataIndexName::NONE;
    HitType hitType = HitType::Normal;
    ForceInfo hitForce;
    PrefabHandle hitEffect;
    bool isChangeDirection = true;

    static const engine::FieldTable<HitData>& Fields() {
        static const engine::FieldTable<HitData> t{
            DX_FIELD(HitData, hitIndex),  DX_FIELD(HitData, hitType),           DX_FIELD(HitData, hitForce),
            DX_FIELD(HitData, hitEffect), DX_FIELD(HitData, isChangeDirection),
        };
        return t;
    }
};
