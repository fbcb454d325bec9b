#pragma once
// One row of the local leaderboard as shown: a generated player's name and flag, or the player's
// own row (no name, the device country's flag).
#include "data/AssetHandle.h"

#include <string>

class LeaderboardRankingData {
public:
    std::string name;  // empty for the player
    SpriteHandle flag;
    int score = 0;

    LeaderboardRankingData() = default;
    LeaderboardRankingData(std::string n, SpriteHandle f, int s) : name(std::move(n)), flag(std::move(f)), score(s) {}
};
