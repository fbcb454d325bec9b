#pragma once
// MINIMAL SEAM: the members of the advert service that the remote-configuration service calls. The
// advert service replaces this header with the same signatures; until then there is no instance
// (I() is null, IsInstanceValid() false). Tests install a recorder through sInstance.
namespace KivFramework::Ads {

class AdsManager {
public:
    virtual ~AdsManager() = default;

    static AdsManager* I() { return sInstance; }
    static bool IsInstanceValid() { return sInstance != nullptr; }

    virtual void SetUseInterstitialForReward(bool value) { (void)value; }
    // Seconds one advert download may take.
    virtual void SetAdsDownloadTimeout(int seconds) { (void)seconds; }

    static inline AdsManager* sInstance = nullptr;
};

}  // namespace KivFramework::Ads
