#pragma once
// The price kinds of heroes and items. Stored as integers; the numbers never change.
#include "engine/core/JsonFwd.h"

enum class CurrencyType : int {
    Invalid = -1,
    ZENIE = 0,
    DIAMOND = 1,
    ADS = 2,
    REAL_MONEY = 3,
    CASINO = 4,
    STORY = 5,
    RANDOM_ADS = 6,
    EVENT_NOEL = 7,
    BATTLE_PASS = 8,
};

template <>
struct engine::EnumTraits<CurrencyType> {
    static bool IsValid(long long v) { return v >= -1 && v <= 8; }
};
