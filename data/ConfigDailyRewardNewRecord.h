#pragma once
// A further day-record shape of the daily reward; no table of the game holds it.
#include "data/DataField.h"
#include "data/RewardData.h"

class ConfigDailyRewardNewRecord {
public:
    int day = 0;
    RewardData rewardOne;
    RewardData rewardTwo;
    RewardData rewardThree;

    static const engine::FieldTable<ConfigDailyRewardNewRecord>& Fields() {
        using R = ConfigDailyRewardNewRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, day), DX_FIELD(R, rewardOne), DX_FIELD(R, rewardTwo),
                                             DX_FIELD(R, rewardThree)};
        return t;
    }
};
