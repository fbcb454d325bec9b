/*
 * Holds the score in the reply to KivServer::AddLeaderboardScore, whose T may derive from this
 * type.
 */
#pragma once
// The reply of "/leaderboard/addScore".
#include "services/BaseParseData.h"
#include "services/ReplyFields.h"

namespace KivFramework::Server {

class LeaderboardScoreData : public BaseParseData {
public:
    int score = 0;

    static const ReplyFields<LeaderboardScoreData>& Fields();
};

}  // namespace KivFramework::Server
