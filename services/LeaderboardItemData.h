#pragma once
// One row of a leaderboard.
#include "services/ReplyFields.h"
#include "services/UserInfoData.h"

#include <memory>
#include <string>

namespace KivFramework::Server {

class LeaderboardItemData {
public:
    std::string userId;
    int score = 0;
    std::shared_ptr<UserInfoData> infor;

    static const ReplyFields<LeaderboardItemData>& Fields();
};

inline const ReplyFields<LeaderboardItemData>& LeaderboardItemData::Fields() {
    static const ReplyFields<LeaderboardItemData> table{RF("userId", &LeaderboardItemData::userId),
                                                        RF("score", &LeaderboardItemData::score),
                                                        RF("infor", &LeaderboardItemData::infor)};
    return table;
}

}  // namespace KivFramework::Server
