#pragma once
// Result of a tournament bracket slot.
#include "engine/core/JsonFwd.h"

enum class TournamentCharStatus : int {
    UNKNOWN = 0,
    WIN = 1,
    LOSE = 2,
};

template <>
struct engine::EnumTraits<TournamentCharStatus> {
    static bool IsValid(long long v) { return v >= 0 && v <= 2; }
};
