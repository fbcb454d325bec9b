#include "menus/LocalLeaderboard.h"

LocalLeaderboard& LocalLeaderboard::I() {
    static LocalLeaderboard instance;
    return instance;
}

bool LocalLeaderboard::IsGetRewardRanking(int index) const {
    return index >= 0 && index < static_cast<int>(listRewardRankingHasGet_.size()) &&
           listRewardRankingHasGet_[static_cast<size_t>(index)];
}

void LocalLeaderboard::SetRewardRanking(int index, bool value) {
    if (index < 0) return;
    if (index >= static_cast<int>(listRewardRankingHasGet_.size()))
        listRewardRankingHasGet_.resize(static_cast<size_t>(index) + 1, false);
    listRewardRankingHasGet_[static_cast<size_t>(index)] = value;
}
