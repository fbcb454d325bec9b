#pragma once
// How often a projectile hits: never, once, or several times. Stored as integers.
#include "engine/core/JsonFwd.h"

enum class BulletHitType : int {
    None = 0,
    One_Hit = 1,
    Multip_hit = 2,
};

template <>
struct engine::EnumTraits<BulletHitType> {
    static bool IsValid(long long v) { return v >= 0 && v <= 2; }
};
