#pragma once
// An ad unit's availability asked of the mediation SDK (banners answer from their own flag; the
// SDK has no interstitial-reward or offerwall units).
#include "services/AdStatusHandler.h"

namespace KivFramework::Ads {

class MaxAdStatusHandler : public AdStatusHandler {
public:
    using AdStatusHandler::AdStatusHandler;

    bool BannerAdAvailable() override { return _Available; }
    bool InterstitialAdAvailable() override;
    bool RewardAdAvailable() override;
    bool AppOpenAdAvailable() override;
};

}  // namespace KivFramework::Ads
