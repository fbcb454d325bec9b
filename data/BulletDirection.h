#pragma once
// How a projectile picks its flight direction at start. Stored as integers.
#include "engine/core/JsonFwd.h"

enum class BulletDirection : int {
    Horizontal = 0,
    Vertical = 1,
    Free = 2,
    Diagonal = 3,
};

template <>
struct engine::EnumTraits<BulletDirection> {
    static bool IsValid(long long v) { return v >= 0 && v <= 3; }
};
