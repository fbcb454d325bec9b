#pragma once
// The catalogue of fighter sounds. Stored as integers in the fighters' assets; the numbers
// never change. Values between the named ones are further hit sounds.
#include "engine/core/Json.h"

enum class SoundIndex : int {
    None = 0,
    WALK = 1,
    RUN = 2,
    JUMP = 3,
    BLOCK = 4,
    DEAD = 5,
    ATK_1 = 6,
    HIT_1 = 13,
    HIT_FINAL = 19,
    START_SKILL = 20,
    RELOAD_SKILL = 21,
    END_SKILL = 22,
    START_ULTIMATE = 23,
    RELOAD_ULTIMATE = 24,
    END_ULTIMATE = 25,
    START_HIT_SKILL = 26,
    START_HIT_NORMAL_ULTIMATE = 29,
    START_HIT_ULTIMATE = 32,
    SPAWN_BULLET = 35,
};

template <>
struct engine::EnumTraits<SoundIndex> {
    static bool IsValid(long long v) { return v >= 0 && v <= 35; }
};
