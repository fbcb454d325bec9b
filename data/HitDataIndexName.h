#pragma once
// The hit indices: keys of a fighter's hit descriptions and damage rows.
#include "engine/core/Json.h"

enum class HitDataIndexName : int {
    NONE = 0,
    ATK_COMBO_1 = 1,
    ATK_COMBO_2 = 2,
    NORMAL_MOVE = 10,
    ULTI_MOVE_WAIT = 49,
    ULTI_MOVE_SMALL = 50,
    ULTI_MOVE_BIG = 100,
};

template <>
struct engine::EnumTraits<HitDataIndexName> {
    static bool IsValid(long long v) { return v == 0 || v == 1 || v == 2 || v == 10 || v == 49 || v == 50 || v == 100; }
};
