#pragma once
// The rewards of one rank of a server event.
#include "services/ReplyFields.h"
#include "services/RewardData.h"

#include <vector>

namespace KivFramework::Server {

class EventRewardData {
public:
    int rank = 0;
    std::vector<RewardData> rewards;

    static const ReplyFields<EventRewardData>& Fields();
};

}  // namespace KivFramework::Server
