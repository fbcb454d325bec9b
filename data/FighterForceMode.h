#pragma once
// How a force record acts: once, or continuously over its window.
#include "engine/core/Json.h"

enum class FighterForceMode : int {
    OneTime = 0,
    Continuous = 1,
};

template <>
struct engine::EnumTraits<FighterForceMode> {
    static bool IsValid(long long v) { return v >= 0 && v <= 1; }
};
