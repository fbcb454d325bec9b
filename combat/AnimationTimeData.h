#pragma once
// An animation and the time at which it starts, read by skills.
#include "engine/core/JsonFwd.h"

#include <string>

class AnimationTimeData {
public:
    std::string animName;
    float startTime = 0.f;

    static const engine::FieldTable<AnimationTimeData>& Fields();
};
