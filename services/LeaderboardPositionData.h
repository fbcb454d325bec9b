/*
 * Holds a rank and score for KivServer::GetLeaderboardPosition, which completes with null when the
 * reply reports failure.
 */
#pragma once
// The reply of "/leaderboard/position".
#include "services/BaseParseData.h"
#include "services/ReplyFields.h"

namespace KivFramework::Server {

class LeaderboardPositionData : public BaseParseData {
public:
    int rank = 0;
    int score = 0;

    static const ReplyFields<LeaderboardPositionData>& Fields();
};

}  // namespace KivFramework::Server
