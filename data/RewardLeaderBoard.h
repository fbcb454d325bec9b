/*
 * Numbers the ranking tiers and accepts stored values from -1 to 3 only, so a new tier also needs
 * IsValid widened.
 */
#pragma once
// Tier of a ranking reward.
#include "engine/core/JsonFwd.h"

enum class RewardLeaderBoard : int {
    None = -1,
    Broken = 0,
    Silver = 1,
    Gold = 2,
    Diamond = 3,
};

template <>
struct engine::EnumTraits<RewardLeaderBoard> {
    static bool IsValid(long long v) { return v >= -1 && v <= 3; }
};
