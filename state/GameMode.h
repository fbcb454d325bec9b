#pragma once
// The match modes. They index the saved per-mode counters and difficulties, so the numbers never
// change.
#include "engine/core/JsonFwd.h"

enum class GameMode : int {
    VERSUS = 0,
    TOURNAMENT = 1,
    SURVIVAL = 2,
    TRAINING = 3,
    EVENT = 4,
};

template <>
struct engine::EnumTraits<GameMode> {
    static bool IsValid(long long v) { return v >= 0 && v <= 4; }
};
