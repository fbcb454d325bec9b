#pragma once
// A ranking reward: granted when the player's rank passes rankGetReward.
#include "data/BoosterType.h"
#include "data/DataField.h"
#include "data/RewardLeaderBoard.h"
#include "data/RewardType.h"

class RewardRankingRecord {
public:
    int id = 0;
    int rankGetReward = 0;
    RewardLeaderBoard typeRewardLeaderBoard = RewardLeaderBoard::None;
    int rankReward = 0;
    RewardType typeReward = RewardType::None;
    BoosterType typeBooster = BoosterType::POWER;
    int amountReward = 0;

    static const engine::FieldTable<RewardRankingRecord>& Fields() {
        using R = RewardRankingRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, id),         DX_FIELD(R, rankGetReward),
                                             DX_FIELD(R, typeRewardLeaderBoard), DX_FIELD(R, rankReward),
                                             DX_FIELD(R, typeReward), DX_FIELD(R, typeBooster),
                                             DX_FIELD(R, amountReward)};
        return t;
    }
};
