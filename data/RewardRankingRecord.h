/*
 * Holds one ranking reward as plain data; tier and reward type both start at None, whose value -1
 * passes their validity checks, so an unfilled record is still a valid one.
 */
#pragma once
// A ranking reward: granted when the player's rank passes rankGetReward.
#include "data/BoosterType.h"
#include "data/RewardLeaderBoard.h"
#include "data/RewardType.h"
#include "engine/core/JsonFwd.h"

class RewardRankingRecord {
public:
    int id = 0;
    int rankGetReward = 0;
    RewardLeaderBoard typeRewardLeaderBoard = RewardLeaderBoard::None;
    int rankReward = 0;
    RewardType typeReward = RewardType::None;
    BoosterType typeBooster = BoosterType::POWER;
    int amountReward = 0;

    static const engine::FieldTable<RewardRankingRecord>& Fields();
};
