#pragma once
// One day of the daily login reward: up to three rewards and an extra one, each with a skin name
// when the reward is a skin.
#include "data/DataField.h"
#include "data/RewardData.h"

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

    static const engine::FieldTable<ConfigDailyRewardRecord>& Fields() {
        using R = ConfigDailyRewardRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, id),          DX_FIELD(R, RewardOne),   DX_FIELD(R, NameSkinOne),
                                             DX_FIELD(R, RewardTwo),   DX_FIELD(R, NameSkinTwo), DX_FIELD(R, RewardThree),
                                             DX_FIELD(R, NameSkinThree), DX_FIELD(R, RewardExtra), DX_FIELD(R, NameSkinExtra)};
        return t;
    }
};
