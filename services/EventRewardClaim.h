/*
 * Pairs the user record with the rewards of one claim; userInfor is null and rewards empty until a
 * reply fills them.
 */
#pragma once
// The reply of "/event/claimReward".
#include "services/BaseParseData.h"
#include "services/ReplyFields.h"
#include "services/RewardData.h"
#include "services/UserInfoData.h"

#include <memory>
#include <vector>

namespace KivFramework::Server {

class EventRewardClaim : public BaseParseData {
public:
    std::shared_ptr<UserInfoData> userInfor;
    std::vector<RewardData> rewards;

    static const ReplyFields<EventRewardClaim>& Fields();
};

}  // namespace KivFramework::Server
