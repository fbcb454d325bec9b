#pragma once
// The steps of the first battle's tutorial. They index the saved done flags, so the numbers never
// change.
#include "engine/core/JsonFwd.h"

enum class TutorialBattleStep : int {
    ATK = 0,
    ULTIMATE = 1,
};

template <>
struct engine::EnumTraits<TutorialBattleStep> {
    static bool IsValid(long long v) { return v >= 0 && v <= 1; }
};
