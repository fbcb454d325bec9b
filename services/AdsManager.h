#pragma once
// MINIMAL SEAM: the advert service's remove-ads purchase, which a reward can grant. The advert
// service (its saved record "ads", adapters and show operations) replaces this header.
#include "foundation/SingletonComponent.h"

namespace KivFramework::Ads {

class AdsManager : public KivFramework::SingletonComponent<AdsManager> {
    ENGINE_COMPONENT(AdsManager)
    // Interstitials, app-open adverts and banners are refused from then on.
    bool RemoveAds = false;
    void PurchaseRemoveAds() { RemoveAds = true; }
};

}  // namespace KivFramework::Ads
