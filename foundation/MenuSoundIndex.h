/*
 * Gives each menu sound a fixed integer and tells the engine's enum support which integers are
 * members, so the enumeration and the range check below must change together.
 */
#pragma once
// The catalogue of menu sounds. Stored as integers in tables (the fusion sound of a
// merge record), so the numbers never change.
#include "engine/core/JsonFwd.h"

// The values run from -1 to 46 without gaps. Related sounds are not always adjacent: RANKING_LOOP
// is 24 and RANKING_LOOP_2 is 29. A new sound therefore takes the next number at the end.
enum class MenuSoundIndex : int {
    None = -1,
    BACK = 0,
    CLICK = 1,
    CHOOSE = 2,
    READY = 3,
    FIGHT = 4,
    KO = 5,
    UPGRADE = 6,
    WIN_PROGRESS = 7,
    FUSION = 8,
    FUSION_JUMP = 9,
    SPIN_FIND_ENEMY = 10,
    READY_FIGHT = 11,
    YOU_LOSE = 12,
    FUSION_VENOM_SPIDER = 13,
    FUSION_VENOM_HULK = 14,
    FUSION_VENOM_THANOS = 15,
    FUSION_VENOM_CAPTAIN = 16,
    FUSION_SPIDER_HULK = 17,
    FUSION_SPIDER_THANOS = 18,
    FUSION_SPIDER_CAPTAIN = 19,
    FUSION_HULK_THANOS = 20,
    FUSION_HULK_CAPTAIN = 21,
    FUSION_THANOS_CAPTAIN = 22,
    CHOOSE_ENEMY = 23,
    RANKING_LOOP = 24,
    RANKING_CONFIRM = 25,
    MONEY_CLICK = 26,
    MONEY_COMPLETE = 27,
    MONEY_FLY = 28,
    RANKING_LOOP_2 = 29,
    RANKING_START = 30,
    FUSION_SPIDER_IRON = 31,
    FUSION_CAPTAIN_BATMAN = 32,
    FUSION_BATMAN_FLASH = 33,
    FUSION_BATMAN_THOR = 34,
    FUSION_SUPER_IRON = 35,
    FUSION_FLASH_THOR = 36,
    FUSION_IRON_VENOM = 37,
    SHOW_CHEST_TOURNAMENT = 38,
    OPEN_CHEST_TOURNAMENT = 39,
    SHOW_VS_TOURNAMENT = 40,
    COUNT_TIME_TOURNAMENT = 41,
    FIGHT_TOURNAMENT = 42,
    LOSE_TOURNAMENT = 43,
    WARNING_BOSS = 44,
    CLICK_REWARD = 45,
    REWARD_OPEN = 46,
};

template <>
struct engine::EnumTraits<MenuSoundIndex> {
    // A range test is enough only while there are no gaps; 47 is refused until this bound is
    // raised.
    static bool IsValid(long long v) { return v >= -1 && v <= 46; }
};
