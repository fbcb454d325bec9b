#pragma once
// The ad-unit settings of one platform: default units per kind ("a;b", the first is the
// high-priority unit) and per-kind placements ("name;unit;name;unit…", indexed by AdsType).
#include "engine/core/Json.h"

#include <vector>
#include <string>

namespace KivFramework::Ads {

struct PlatformConfig {
    bool LoadMultipleAds = true;
    std::string AppId;
    std::string BannerlId;
    std::string InterstitialId;
    std::string RewardedVideoId;
    std::string InterstitialRewardedId;
    std::string OfferWallId;
    std::string AppOpenId;
    std::vector<std::string> placementConfig = std::vector<std::string>(6);
    std::string IronsourceId;
    std::string ApplovingSDKKey;
    std::string TopOnAppId;
    std::string TopOnAppKey;

    // Entry k of placementConfig, or "" when the list is shorter.
    const std::string& Placement(int kind) const;

    static const engine::FieldTable<PlatformConfig>& Fields();
};

}  // namespace KivFramework::Ads
