/*
 * Maps a claim's reply: the base reply fields, the user record under "userInfor" and the list
 * under "rewards".
 */
#include "services/EventRewardClaim.h"

namespace KivFramework::Server {

const ReplyFields<EventRewardClaim>& EventRewardClaim::Fields() {
    static const ReplyFields<EventRewardClaim> table{KIV_BASE_REPLY_FIELDS(EventRewardClaim),
                                                     RF("userInfor", &EventRewardClaim::userInfor),
                                                     RF("rewards", &EventRewardClaim::rewards)};
    return table;
}

}  // namespace KivFramework::Server
