#pragma once
// An animation and the time at which it starts, read by skills.
#include "data/DataField.h"

#include <string>

class AnimationTimeData {
public:
    std::string animName;
    float startTime = 0.f;

    static const engine::FieldTable<AnimationTimeData>& Fields() {
        static const engine::FieldTable<AnimationTimeData> t{DX_FIELD(AnimationTimeData, animName),
                                                             DX_FIELD(AnimationTimeData, startTime)};
        return t;
    }
};
