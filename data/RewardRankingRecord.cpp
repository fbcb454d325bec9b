/*
 * Describes a ranking reward to the JSON layer through one table of its seven members, built on
 * the first call of Fields and shared by later calls.
 */
#include "data/RewardRankingRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<RewardRankingRecord>& RewardRankingRecord::Fields() {
    using R = RewardRankingRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, id),         DX_FIELD(R, rankGetReward),
                                         DX_FIELD(R, typeRewardLeaderBoard), DX_FIELD(R, rankReward),
                                         DX_FIELD(R, typeReward), DX_FIELD(R, typeBooster),
                                         DX_FIELD(R, amountReward)};
    return t;
}
