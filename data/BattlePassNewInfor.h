#pragma once
// One node of the battle pass: its token cost and the free and VIP rewards (for CHARACTER the
// amount is the fighter id), each with an optional picture entry.
#include "data/RewardType.h"
#include "engine/core/JsonFwd.h"

class BattlePassNewInfor {
public:
    int id = 0;
    int numberToken = 0;
    RewardType rewardTypeFree = RewardType::None;
    int amountRewardFree = 0;
    int indexImageCharacterFree = -1;
    RewardType rewardTypeVip = RewardType::None;
    int amountRewardVip = 0;
    int indexImageCharacterVip = -1;

    static const engine::FieldTable<BattlePassNewInfor>& Fields();
};
