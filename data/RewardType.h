#pragma once
// What a reward amount means. Stored as integers; the numbers never change.
#include "engine/core/JsonFwd.h"

enum class RewardType : int {
    None = -1,
    ZENIE = 0,
    DIAMOND = 1,
    CHARACTER = 2,
    CUSTOM = 3,
    HPBOOST = 4,
    DMGBOOST = 5,
    CASHBOOST = 6,
    EVENT = 7,
    SILVERBOX = 8,
    GOLDBOX = 9,
};

template <>
struct engine::EnumTraits<RewardType> {
    static bool IsValid(long long v) { return v >= -1 && v <= 9; }
};
