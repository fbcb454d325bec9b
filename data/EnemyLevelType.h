#pragma once
// Kinds of story level; Saved and Saved_Cash are the milestones.
#include "engine/core/JsonFwd.h"

enum class EnemyLevelType : int {
    Normal = 0,
    Saved = 1,
    Boss = 2,
    Cash = 3,
    Saved_Cash = 4,
};

template <>
struct engine::EnumTraits<EnemyLevelType> {
    static bool IsValid(long long v) { return v >= 0 && v <= 4; }
};
