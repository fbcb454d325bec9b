#pragma once
// The booster kinds. Stored as integers; the numbers never change.
#include "engine/core/JsonFwd.h"

enum class BoosterType : int {
    HP = 0,
    POWER = 1,
    COIN = 2,
    STUN = 3,
    MISS_GET_HIT = 4,
    DEFENSE = 5,
    CASH_DROP = 6,
};

template <>
struct engine::EnumTraits<BoosterType> {
    static bool IsValid(long long v) { return v >= 0 && v <= 6; }
};
