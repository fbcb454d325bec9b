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

inline const ReplyFields<LeaderboardPositionData>& LeaderboardPositionData::Fields() {
    static const ReplyFields<LeaderboardPositionData> table{KIV_BASE_REPLY_FIELDS(LeaderboardPositionData),
                                                            RF("rank", &LeaderboardPositionData::rank),
                                                            RF("score", &LeaderboardPositionData::score)};
    return table;
}

}  // namespace KivFramework::Server
