#pragma once
// The advert kinds (numbers are stored and compared).
#include <string>

namespace KivFramework::Ads {

enum class AdsType { Banner = 0, Interstitial = 1, RewardedVideo = 2, InterstitialRewardedVideo = 3, OfferWall = 4, AppOpen = 5 };

// The kind's name as declared ("RewardedVideo"); "Unknown" outside the enumeration.
inline const char* AdsTypeName(AdsType type) {
    switch (type) {
        case AdsType::Banner: return "Banner";
        case AdsType::Interstitial: return "Interstitial";
        case AdsType::RewardedVideo: return "RewardedVideo";
        case AdsType::InterstitialRewardedVideo: return "InterstitialRewardedVideo";
        case AdsType::OfferWall: return "OfferWall";
        case AdsType::AppOpen: return "AppOpen";
    }
    return "Unknown";
}

}  // namespace KivFramework::Ads
