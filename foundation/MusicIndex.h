#pragma once
// The catalogue of background music tracks. None means no track has been chosen yet.
#include "engine/core/JsonFwd.h"

enum class MusicIndex : int {
    None = -1,
    MAIN = 0,
    ARCADE = 1,
    VERUS = 2,
    PREPARE = 3,
    CHOOSE_FIGHTER = 4,
    BATTLE = 5,
};

template <>
struct engine::EnumTraits<MusicIndex> {
    static bool IsValid(long long v) { return v >= -1 && v <= 5; }
};
