/*
 * Maps ranks to reward thresholds and to rows of a list that mixes reward rows with ranks. Except
 * for GetListRewardRanking, the methods stop at the first threshold beyond their input, so records
 * must ascend by rankGetReward.
 */
#include "data/ConfigRewardRanking.h"

#include "data/TableHooks.h"

std::vector<const RewardRankingRecord*> ConfigRewardRanking::GetListRewardRanking(int indexCurrent,
                                                                                  int indexNext) const {
    std::vector<const RewardRankingRecord*> out;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        // The hook receives the position in the table, not the record's id; when it is unset, no
        // reward counts as claimed.
        if (TableHooks::IsGetRewardRanking && TableHooks::IsGetRewardRanking(static_cast<int>(i))) continue;
        if (indexNext < r.rankGetReward && r.rankGetReward <= indexCurrent) out.push_back(&r);
    }
    return out;
}

int ConfigRewardRanking::RevertRankToIndexRankingItem(int rank) const {
    int row = rank;
    for (const auto& r : records) {
        if (r.rankGetReward > rank) break;
        // Thresholds 3 and 5 put rank 4 on row 5 and rank 5 on row 7.
        ++row;
    }
    return row;
}

int ConfigRewardRanking::RevertIndexRankingItemToRank(int row) const {
    for (const auto& r : records) {
        if (row < r.rankGetReward) break;
        --row;
        // With thresholds 3 and 5, row 6 drops to 5 and then to 4, and 4 + 1 matches 5, so it is a
        // reward row. Adding 1 to the id keeps the result negative for id 0.
        if (row + 1 == r.rankGetReward) return -(r.id + 1);
    }
    return row;
}

int ConfigRewardRanking::GetIndexRewardRankingByRankCurrent(int rankCurrent) const {
    int index = -1;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].rankGetReward > rankCurrent) break;
        index = static_cast<int>(i);
        // Among equal thresholds that match exactly, the first one is returned.
        if (records[i].rankGetReward == rankCurrent) break;
    }
    return index;
}

const engine::FieldTable<ConfigRewardRanking>& ConfigRewardRanking::Fields() {
    static const engine::FieldTable<ConfigRewardRanking> t{DX_FIELD(ConfigRewardRanking, primaryKeyName),
                                                           DX_FIELD(ConfigRewardRanking, records)};
    return t;
}
