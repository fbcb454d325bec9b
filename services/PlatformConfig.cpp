/*
 * Looks up a placement text by ad kind and ties each setting to its JSON name.
 */
#include "services/PlatformConfig.h"

namespace KivFramework::Ads {

const std::string& PlatformConfig::Placement(int kind) const {
    // Static because a reference is returned; a local string would be gone by then.
    static const std::string kNone;
    // With six entries, -1 fails the first test and 6 the second, and both give the empty text. A
    // reference into the list holds only until the list is changed.
    return kind >= 0 && static_cast<size_t>(kind) < placementConfig.size() ? placementConfig[static_cast<size_t>(kind)]
                                                                             : kNone;
}

// The quoted names are the JSON keys, odd spellings included, so changing one cuts its member off
// from existing settings.
const engine::FieldTable<PlatformConfig>& PlatformConfig::Fields() {
    using engine::F;
    static const engine::FieldTable<PlatformConfig> t{
        F("LoadMultipleAds", &PlatformConfig::LoadMultipleAds),
        F("AppId", &PlatformConfig::AppId),
        F("BannerlId", &PlatformConfig::BannerlId),
        F("InterstitialId", &PlatformConfig::InterstitialId),
        F("RewardedVideoId", &PlatformConfig::RewardedVideoId),
        F("InterstitialRewardedId", &PlatformConfig::InterstitialRewardedId),
        F("OfferWallId", &PlatformConfig::OfferWallId),
        F("AppOpenId", &PlatformConfig::AppOpenId),
        F("placementConfig", &PlatformConfig::placementConfig),
        F("IronsourceId", &PlatformConfig::IronsourceId),
        F("ApplovingSDKKey", &PlatformConfig::ApplovingSDKKey),
        F("TopOnAppId", &PlatformConfig::TopOnAppId),
        F("TopOnAppKey", &PlatformConfig::TopOnAppKey),
    };
    return t;
}

}  // namespace KivFramework::Ads
