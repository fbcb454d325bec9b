#pragma once
// What a hit window or skill animation does.
#include "engine/core/Json.h"

enum class CombatType : int {
    None = -1,
    Combat = 0,
    SpawnProjectile = 1,
    Combat_SpawnProjectile = 2,
    MoveToEnemy = 3,
    PullEnemy = 4,
    FlyToEnemy = 5,
};

template <>
struct engine::EnumTraits<CombatType> {
    static bool IsValid(long long v) { return v >= -1 && v <= 5; }
};
