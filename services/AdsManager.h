#pragma once
// MINIMAL SEAM: the members of the advert service that the player record and the remote-configuration
// service call. The advert service (its saved record "ads", adapters and show operations) replaces
// this header with the same signatures.
#include "foundation/SingletonComponent.h"

namespace KivFramework::Ads {

class AdsManager : public KivFramework::SingletonComponent<AdsManager> {
    ENGINE_COMPONENT(AdsManager)
public:
    // Interstitials, app-open adverts and banners are refused from then on.
    bool RemoveAds = false;
    void PurchaseRemoveAds() { RemoveAds = true; }

    bool UseInterstitialForReward = false;
    void SetUseInterstitialForReward(bool value) { UseInterstitialForReward = value; }

    // Seconds one advert download may take; 0 until the remote value sets it.
    int AdsDownloadTimeout = 0;
    void SetAdsDownloadTimeout(int seconds) { AdsDownloadTimeout = seconds; }
};

}  // namespace KivFramework::Ads
