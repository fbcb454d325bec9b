#pragma once
// One reward handed to the event reward popup: the node id or season row it comes from, the
// reward, the skin of a CHARACTER reward, and the track whose flags the claim marks.
#include "data/RewardData.h"
#include "state/EventGroupType.h"

#include <string>

class DataForSetRewardInEventRewardPopup {
public:
    int index = 0;
    RewardData rewardData{RewardType::None};
    std::string nameSkin;
    EventGroupType eventGroupType = EventGroupType::Candy;

    DataForSetRewardInEventRewardPopup() = default;
    DataForSetRewardInEventRewardPopup(int i, RewardData reward, std::string skin, EventGroupType group)
        : index(i), rewardData(reward), nameSkin(std::move(skin)), eventGroupType(group) {}
};
