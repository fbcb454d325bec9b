#pragma once
// One node of the battle pass: its token cost and the free and VIP rewards (for CHARACTER the
// amount is the fighter id), each with an optional picture entry.
#include "data/DataField.h"
#include "data/RewardType.h"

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

    static const engine::FieldTable<BattlePassNewInfor>& Fields() {
        using R = BattlePassNewInfor;
        static const engine::FieldTable<R> t{DX_FIELD(R, id),           DX_FIELD(R, numberToken),
                                             DX_FIELD(R, rewardTypeFree), DX_FIELD(R, amountRewardFree),
                                             DX_FIELD(R, indexImageCharacterFree), DX_FIELD(R, rewardTypeVip),
                                             DX_FIELD(R, amountRewardVip), DX_FIELD(R, indexImageCharacterVip)};
        return t;
    }
};
