#pragma once
// A beam that reaches for the opponent, or one that sweeps an angle. Stored as integers.
#include "engine/core/JsonFwd.h"

enum class LaserBulletType : int {
    Target = 0,
    Swept = 1,
};

template <>
struct engine::EnumTraits<LaserBulletType> {
    static bool IsValid(long long v) { return v >= 0 && v <= 1; }
};
