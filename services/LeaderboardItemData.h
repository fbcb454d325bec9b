/*
 * Pairs a user id and score with a user record, whose pointer is null until a record is stored.
 */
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

}  // namespace KivFramework::Server
