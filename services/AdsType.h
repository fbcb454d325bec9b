#pragma once
// The advert kinds. The values index per-kind arrays and the upper-cased names form analytics event
// names, so neither may change. NUM is the count; to the request loop it stands for every kind.
#include <string_view>

namespace KivFramework::Ads {

enum class AdsType { Banner = 0, Interstitial = 1, RewardedVideo = 2, InterstitialRewardedVideo = 3, OfferWall = 4, AppOpen = 5, NUM = 6 };

constexpr int kAdsTypeCount = static_cast<int>(AdsType::NUM);

constexpr std::string_view AdsTypeName(AdsType type) {
    switch (type) {
        case AdsType::Banner: return "Banner";
        case AdsType::Interstitial: return "Interstitial";
        case AdsType::RewardedVideo: return "RewardedVideo";
        case AdsType::InterstitialRewardedVideo: return "InterstitialRewardedVideo";
        case AdsType::OfferWall: return "OfferWall";
        case AdsType::AppOpen: return "AppOpen";
        case AdsType::NUM: return "NUM";
    }
    return "NUM";
}

}  // namespace KivFramework::Ads
