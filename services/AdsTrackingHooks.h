#pragma once
// How the advert service reports to analytics: one hook per advert report of the tracking manager
// (readiness, views, clicks, download and display failures, reward skips, revenue). The tracking
// manager builds the events; whoever owns it wires these hooks to it. An unset hook reports
// nothing. Plain events ("ADS_{KIND}_DOWNLOAD", "ADS_OFFERWALL_CLAIM") go straight through
// TrackingManager::TrackEvent. Main thread only.
#include "services/AdsType.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace KivFramework::Ads {

// The tracking parameters of an advert request ({"location": …, "type": …}).
using AdsParams = std::map<std::string, std::string>;

struct AdsTrackingHooks {
    static inline std::function<void(AdsType, AdsParams&)> TrackAdsReady;
    static inline std::function<void(AdsType, AdsParams&)> TrackAdsView;
    static inline std::function<void(AdsType)> TrackAdsClick;
    static inline std::function<void(AdsType, const std::string& code, const std::string& message)> TrackAdsDownloadFail;
    static inline std::function<void(AdsType, const std::string& code, const std::string& message)> TrackAdsShowFail;
    static inline std::function<void()> TrackAdsRewardSkip;
    static inline std::function<void(AdsType, double revenue, const std::string& network, const std::string& currency)>
        TrackAdsRevenue;

    // The attribution id of this install once the tracking manager is initialised (possibly ""),
    // none before; unset: none.
    static inline std::function<std::optional<std::string>()> AttributionId;

    static void Clear() {
        AttributionId = {};
        TrackAdsReady = {};
        TrackAdsView = {};
        TrackAdsClick = {};
        TrackAdsDownloadFail = {};
        TrackAdsShowFail = {};
        TrackAdsRewardSkip = {};
        TrackAdsRevenue = {};
    }
};

}  // namespace KivFramework::Ads
