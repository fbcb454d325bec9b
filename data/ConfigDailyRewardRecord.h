#pragma once
// One day of the daily login reward: up to three rewards and an extra one, each with a skin name
// when the reward is a skin.
#include "data/RewardData.h"
#include "engine/core/JsonFwd.h"

#include <string>

class ConfigDailyRewardRecord {
public:
    int id = 0;
    RewardData RewardOne;
    std::string NameSkinOne;
    RewardData RewardTwo;
    std::string NameSkinTwo;
    RewardData RewardThree;
    std::string NameSkinThree;
    RewardData RewardExtra;
    std::string NameSkinExtra;

    static const engine::FieldTable<ConfigDailyRewardRecord>& Fields();
};
