#pragma once
// One purchasable pack of the catalogue: its name in the game, the store's product id per
// platform, its kind, store texts, price and rewards. The displayed price is not stored.
#include "foundation/PlatformString.h"
#include "services/RewardInfo.h"
#include "services/eProductType.h"

#include <memory>
#include <string>
#include <vector>

namespace KivFramework::IAP {

struct PackageInfo {
    std::string PackageName;
    PlatformString PackageIdentifier;
    std::string Icon;
    std::vector<std::string> CustomIcon;
    eProductType Type = eProductType::Consumable;
    std::string Title;
    std::string Description;
    double Price = 0.0;
    std::string Currency;
    std::vector<std::shared_ptr<RewardInfo>> Rewards;
    std::string DisplayPrice;

    // A copy with its own product ids and reward list, holding the same reward records.
    std::shared_ptr<PackageInfo> Clone() const { return std::make_shared<PackageInfo>(*this); }

    static const engine::FieldTable<PackageInfo>& Fields();
};

}  // namespace KivFramework::IAP
