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

inline const ReplyFields<LeaderboardData>& LeaderboardData::Fields() {
    static const ReplyFields<LeaderboardData> table{KIV_BASE_REPLY_FIELDS(LeaderboardData),
                                                    RF("data", &LeaderboardData::data)};
    return table;
}

}  // namespace KivFramework::Server
