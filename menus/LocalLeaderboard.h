#pragma once
// MINIMAL SEAM: the taken flags of the ranking rewards, as the local leaderboard keeps them. The
// leaderboard (its saved record, names and scores) replaces this header and its source.
#include <cstddef>
#include <vector>

class LocalLeaderboard {
public:
    static LocalLeaderboard& I();

    // Whether the ranking reward at that position of the ranking-reward table has been taken.
    bool IsGetRewardRanking(int index) const;
    void SetRewardRanking(int index, bool value);

private:
    std::vector<bool> listRewardRankingHasGet_;
};
