#pragma once
// A further day-record shape of the daily reward; no table of the game holds it.
#include "data/RewardData.h"
#include "engine/core/JsonFwd.h"

class ConfigDailyRewardNewRecord {
public:
    int day = 0;
    RewardData rewardOne;
    RewardData rewardTwo;
    RewardData rewardThree;

    static const engine::FieldTable<ConfigDailyRewardNewRecord>& Fields();
};
