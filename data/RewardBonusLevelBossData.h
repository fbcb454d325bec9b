#pragma once
// One entry of a boss-win bonus draw; percentGet is its weight.
#include "data/RewardType.h"
#include "engine/core/JsonFwd.h"

class RewardBonusLevelBossData {
public:
    RewardType rewardType = RewardType::None;
    int amountReward = 0;
    float percentGet = 0.f;

    static const engine::FieldTable<RewardBonusLevelBossData>& Fields();
};
