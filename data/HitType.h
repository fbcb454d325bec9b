#pragma once
// The kinds of hit; Broken cannot be blocked or countered.
#include "engine/core/Json.h"

enum class HitType : int {
    None = -1,
    Normal = 0,
    Hard = 1,
    Broken = 2,
    Custom = 3,
};

template <>
struct engine::EnumTraits<HitType> {
    static bool IsValid(long long v) { return v >= -1 && v <= 3; }
};
