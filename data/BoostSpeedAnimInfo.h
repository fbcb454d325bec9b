#pragma once
// A play-speed window of a skill step, on the animation's normalised time.

#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class BoostSpeedAnimInfo {
public:
    float beginNormalizedTime = 0.f;
    float endNormalizedTime = 0.f;
    float animSpeed = 1.f;

    static const engine::FieldTable<BoostSpeedAnimInfo>& Fields();
};
