#pragma once
// The ranking rewards ("DataTable/ConfigRewardRanking"), ascending by threshold. The ranking list
// shows one reward row just before the rank of each threshold.
#include "data/DxDataTable.h"
#include "data/RewardRankingRecord.h"

#include <vector>

class ConfigRewardRanking : public DxDataTable<RewardRankingRecord> {
public:
    ConfigRewardRanking() : DxDataTable("id") {}

    // The unclaimed records whose threshold t has indexNext < t <= indexCurrent.
    std::vector<const RewardRankingRecord*> GetListRewardRanking(int indexCurrent, int indexNext) const;
    // The list row of a rank: the rank plus the leading thresholds not above it.
    int RevertRankToIndexRankingItem(int rank) const;
    // The rank of a list row, or -(id + 1) for the reward row of record id.
    int RevertIndexRankingItemToRank(int row) const;
    // The index of the last threshold not above rankCurrent; -1 when the first is above it.
    int GetIndexRewardRankingByRankCurrent(int rankCurrent) const;

    static const engine::FieldTable<ConfigRewardRanking>& Fields();
};
