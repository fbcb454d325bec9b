#pragma once
// The difficulty of a mode, saved per mode as its integer value.
#include "engine/core/JsonFwd.h"

enum class GameDifficult : int {
    EASY = 0,
    MEDIUM = 1,
    HARD = 2,
    NUM = 3,
};

template <>
struct engine::EnumTraits<GameDifficult> {
    static bool IsValid(long long v) { return v >= 0 && v <= 2; }
};
