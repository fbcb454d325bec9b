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

inline const ReplyFields<EventRewardClaim>& EventRewardClaim::Fields() {
    static const ReplyFields<EventRewardClaim> table{KIV_BASE_REPLY_FIELDS(EventRewardClaim),
                                                     RF("userInfor", &EventRewardClaim::userInfor),
                                                     RF("rewards", &EventRewardClaim::rewards)};
    return table;
}

}  // namespace KivFramework::Server
