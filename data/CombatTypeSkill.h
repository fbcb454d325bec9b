#pragma once
// What one step of a data-driven skill does. Stored as integers.
#include "engine/core/JsonFwd.h"

enum class CombatTypeSkill : int {
    None = -1,
    Combat = 0,
    SpawnProjectile = 1,
    Combat_SpawnProjectile = 2,
    MoveToEnemy = 3,
    PullEnemy = 4,
    FlyToEnemy = 5,
};

template <>
struct engine::EnumTraits<CombatTypeSkill> {
    static bool IsValid(long long v) { return v >= -1 && v <= 5; }
};
