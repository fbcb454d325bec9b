#pragma once
// One entry of a boss-win bonus draw; percentGet is its weight.
#include "data/DataField.h"
#include "data/RewardType.h"

class RewardBonusLevelBossData {
public:
    RewardType rewardType = RewardType::None;
    int amountReward = 0;
    float percentGet = 0.f;

    static const engine::FieldTable<RewardBonusLevelBossData>& Fields() {
        static const engine::FieldTable<RewardBonusLevelBossData> t{DX_FIELD(RewardBonusLevelBossData, rewardType),
                                                                    DX_FIELD(RewardBonusLevelBossData, amountReward),
                                                                    DX_FIELD(RewardBonusLevelBossData, percentGet)};
        return t;
    }
};
