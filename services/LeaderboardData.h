/*
 * Holds the rows of a leaderboard reply; KivServer::GetLeaderboard reads into this type or one
 * derived from it.
 */
#pragma once
// The reply of "/leaderboard".
#include "services/BaseParseData.h"
#include "services/LeaderboardItemData.h"
#include "services/ReplyFields.h"

#include <vector>

namespace KivFramework::Server {

class LeaderboardData : public BaseParseData {
public:
    std::vector<LeaderboardItemData> data;

    static const ReplyFields<LeaderboardData>& Fields();
};

}  // namespace KivFramework::Server
