#pragma once
// The advert adapter over the mediation SDK: initialises it with the configured SDK key, loads and
// shows banners, interstitials, rewarded videos and app-open adverts by ad-unit id, turns the SDK's
// events into download and display results, guards every full-screen show with a display
// time-out (7 s of real time and more than 90 frames), waits up to 34 x 0.03 s of real time
// for a reward that arrives after the close, silences the game's audio while interstitials and
// rewarded videos play and reports clicks and revenue. No offerwall, no interstitial-reward units.
#include "engine/sdk/MediationSdk.h"
#include "services/BaseAdsAdapter.h"

namespace KivFramework::Ads {

class AppLovinAdapter : public BaseAdsAdapter {
    ENGINE_COMPONENT(AppLovinAdapter)
public:
    void Init(const BaseAdapterConfig* config) override;
    void SetBannerPosition(BannerPosition position) override;
    void SetBannerPosition(engine::Vector2 point) override;
    void ShowAdsBanner() override;
    void HideAdsBanner() override;
    bool ShowAdsInterstitial(BoolCallback callback, const std::string& id) override;
    bool ShowAdsReward(BoolCallback callback, const std::string& id) override;
    bool ShowAdAppOpen(BoolCallback callback, const std::string& id) override;
    HandlerPtr CreateAdHandler(AdsType type, const std::string& id) override;
    void DownloadAd(AdStatusHandler* handler) override;
    void SetCustomUserId(const std::string& userId) override;

    void SetMute(bool muted);
    const BaseAdapterConfig* Config() const { return mConfig; }

    static engine::sdk::MediationBannerPosition AdapterBannerPosition(BannerPosition position);
    // dpi / 160 above 160 dpi, else 160 / dpi; 0 when the screen reports no dpi.
    static float DensityFactor(float dpi);

    bool HaveRewarded() const { return mHaveRewarded; }
    engine::Vector2 BannerLastPosition() const { return bannerLastPosition; }

private:
    bool ShowFullscreen(AdsType type, BoolCallback callback, const std::string& id);
    std::vector<BoolCallback>& ChainOf(AdsType type);
    void Subscribe();
    void OnSdkInitialized();
    // The first default banner unit, or "".
    const std::string& BannerUnit() const;
    bool IsCurrentDownload(AdsType type, const std::string& unit) const;
    void OnLoaded(AdsType type, const std::string& unit);
    void OnLoadFailed(AdsType type, const std::string& unit, const engine::sdk::MediationErrorInfo* error);
    void OnDisplayed(AdsType type);
    void OnHidden(AdsType type);
    void OnDisplayFailed(AdsType type, const engine::sdk::MediationErrorInfo* error, const std::string& network);
    void FinishFullscreen();
    void FinishReward();
    void StartDisplayTimeout(AdsType type);
    void StopDisplayTimeout(AdsType type);
    uint64_t& TimeoutOf(AdsType type);
    // The UI canvas's height over the screen's, or 0 without a canvas.
    static float CanvasFactor();

    engine::Routine CRDisplayTimeout(AdsType type, int showFrame);
    engine::Routine CRDelayRewardCheck();

    bool mIsMuted = false;
    bool bannerPositionSet = false;
    engine::Vector2 bannerLastPosition{0.f, 0.f};
    uint64_t mAdsInterstitialTimeoutThread = 0;
    uint64_t mAdsRewardTimeoutThread = 0;
    uint64_t mAdsAppOpenTimeoutThread = 0;
    uint64_t mDelayRewardCheckThread = 0;
    bool mHaveRewarded = false;
    bool mSubscribed = false;
};

}  // namespace KivFramework::Ads
