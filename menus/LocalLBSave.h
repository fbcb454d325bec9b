#pragma once
// The saved record "locallb" of the local leaderboard. Keys, their order and their types are the
// stored format: files written by every earlier version must keep loading, so nothing here is
// renamed or renumbered, and the flag list only ever grows.
#include "engine/core/JsonFwd.h"

#include <cstdint>
#include <vector>

class LocalLBSave {
public:
    std::vector<int> npcnames;   // generated player k's index into all the country table's names
    std::vector<int> npcscores;  // generated player k's score
    int myscore = 0;
    int myrank = 999;             // 0-based position in the board; 999 is last
    int64_t currentTime = 0;      // last score growth, UTC file time (100 ns since 1601-01-01)
    int hightMyRank = 999;        // best position reached, 0-based
    std::vector<bool> listRewardRankingHasGet;  // per ranking-reward record (table position): taken
    int indexRewardCurrent = 0;   // the ranking reward the ranking popup's tier tile shows

    bool operator==(const LocalLBSave&) const = default;

    static const engine::FieldTable<LocalLBSave>& Fields();
};
