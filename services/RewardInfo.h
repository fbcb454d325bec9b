#pragma once
// One reward of a purchasable pack: its kind and amount.
#include "engine/core/Json.h"

#include <string>

namespace KivFramework::IAP {

struct RewardInfo {
    std::string Name;
    int Amount = 0;

    static const engine::FieldTable<RewardInfo>& Fields() {
        static const engine::FieldTable<RewardInfo> t{engine::F("Name", &RewardInfo::Name),
                                                      engine::F("Amount", &RewardInfo::Amount)};
        return t;
    }
};

}  // namespace KivFramework::IAP
