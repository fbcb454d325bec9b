#pragma once
// One boss-win bonus draw and the entry shown as its best prize.
#include "data/RewardBonusLevelBossData.h"

#include <vector>

class RewardBonusLevelBossInfor {
public:
    std::vector<RewardBonusLevelBossData> listRewardBonusData;
    int indexRewardBestPrize = 0;

    // The best prize's kind and amount; None / 0 when the index is outside the list.
    RewardType GetRewardTypeBestPrize() const {
        const auto* e = BestPrize();
        return e ? e->rewardType : RewardType::None;
    }
    int GetAmountRewardBestprize() const {
        const auto* e = BestPrize();
        return e ? e->amountReward : 0;
    }

    static const engine::FieldTable<RewardBonusLevelBossInfor>& Fields();

private:
    const RewardBonusLevelBossData* BestPrize() const {
        if (indexRewardBestPrize < 0 || indexRewardBestPrize >= static_cast<int>(listRewardBonusData.size()))
            return nullptr;
        return &listRewardBonusData[static_cast<size_t>(indexRewardBestPrize)];
    }
};
