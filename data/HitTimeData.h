#pragma once
// A scripted hit: the hit index and its time in seconds.
#include "data/HitDataIndexName.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class HitTimeData {
public:
    HitDataIndexName hitIndex = HitDataIndexName::NONE;
    float time = 0.f;

    static const engine::FieldTable<HitTimeData>& Fields();
};
