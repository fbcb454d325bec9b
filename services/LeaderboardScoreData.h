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

inline const ReplyFields<LeaderboardScoreData>& LeaderboardScoreData::Fields() {
    static const ReplyFields<LeaderboardScoreData> table{KIV_BASE_REPLY_FIELDS(LeaderboardScoreData),
                                                         RF("score", &LeaderboardScoreData::score)};
    return table;
}

}  // namespace KivFramework::Server
