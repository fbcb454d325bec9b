#pragma once
// A hit description of a fighter: its index, kind, the knock-back of the victim and the effect.
#include "data/AssetHandle.h"
#include "data/ForceInfo.h"
#include "data/HitDataIndexName.h"
#include "data/HitType.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class HitData {
public:
    HitDataIndexName hitIndex = HitDataIndexName::NONE;
    HitType hitType = HitType::Normal;
    ForceInfo hitForce;
    PrefabHandle hitEffect;
    bool isChangeDirection = true;

    static const engine::FieldTable<HitData>& Fields();
};
