#pragma once
// The framework's advert service: one mediation adapter (created on the child object "AdsAdapter")
// behind one availability check and one show operation per advert kind, the saved record "ads"
// (remove-ads flag, rewarded views, the interstitial-for-reward switch, offerwall credits, the
// remote download time-out) and the advert reports to analytics.
//
// Every show operation takes a completion with one bool (true: the advert ran to its end, or for
// rewarded kinds the reward was earned) and returns at once whether the advert was handed to the
// network; when it returns false the completion has already been called with false. Once handed
// over, the adapter calls the completion exactly once (close, display failure or time-out).
// The game derives GameAds; AdsManager::I() finds that component. Main thread only.
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "foundation/ISaveData.h"
#include "foundation/SingletonComponent.h"
#include "services/AdsTrackingHooks.h"
#include "services/AdsType.h"
#include "services/BannerPosition.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace KivFramework {
class FrameworkGlobalConfig;
}

namespace KivFramework::Ads {

class AppLovinAdapter;
struct BaseAdapterConfig;

class AdsManager : public SingletonComponent<AdsManager>, public ISaveData {
    ENGINE_COMPONENT(AdsManager)
public:
    using Completion = std::function<void(bool)>;
    using OfferwallReward = std::map<std::string, std::string>;

    static constexpr const char* kSaveName = "ads";

    // The saved record "ads".
    struct SaveData {
        bool RemoveAds = false;
        int RewardAdsViewed = 0;
        bool UseInterstitialForReward = false;
        // Offerwall credits granted and not yet claimed, in insertion order.
        std::vector<std::pair<std::string, int>> TotalOfferwallCreditRewarded;
        int AdsDownloadTimeout = -1;
    };

    // ---- Settings (the scene's values; construction defaults) ----
    engine::Ref<FrameworkGlobalConfig> Config;
    bool AutoInit = true;
    bool AutoStartAdThread = true;
    std::array<bool, kAdsTypeCount> SupportAdsType{true, true, true, false, false, false};
    std::vector<std::string> OfferwallCreditNames{"Credits"};
    BannerPosition mDefaultBannerPosition = BannerPosition::Bottom;
    bool ShowSimpleLoadingScreen = false;
    bool UseInterstitialForRewardAd = false;

    // ---- Events ----
    static inline engine::Event<bool> EventOnBannerAdsChanged;
    static inline engine::Event<bool> EventOnInterstitialAdsChanged;
    static inline engine::Event<bool> EventOnRewardAdsChanged;
    static inline engine::Event<bool> EventOnOfferWallChanged;
    static inline engine::Event<> EventOnFullScreenAdsShown;

    // ---- Save contract ----
    engine::Json GetData() override;
    // Text that is not a JSON object throws (the save system then tries the backup, then defaults);
    // a member of the wrong type keeps its default and is logged.
    void SetData(const std::string& data) override;
    void OnAllDataLoaded() override;
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool value) override { mDataChanged = value; }

    // ---- Set-up ----
    // Config's advert configuration, or null.
    const BaseAdapterConfig* CurrentConfig() const;
    BannerPosition DefaultBannerPosition() const { return mDefaultBannerPosition; }
    bool IsAdapterInited() const;
    // Once per process (a failed initialisation is not retried).
    void Init();
    void UpdateAdThread();
    AppLovinAdapter* Adapter() const { return mAdapter.get(); }

    // ---- Remove ads, banners ----
    bool IsAdsRemoved() const { return mSaveData && mSaveData->RemoveAds; }
    void PurchaseRemoveAds();
    void SetBannerPosition(BannerPosition position);
    void SetBannerPosition(float x, float y);
    virtual void ShowBanner();
    virtual void HideBanner();

    // ---- Full-screen adverts (placement "" = none) ----
    virtual bool IsInterstitialAvailabie(const std::string& placement = "");
    bool ShowInterstitial(Completion callback, const std::string& reason, const std::string& placement = "");
    virtual bool IsRewardAvailable(const std::string& location = "", const std::string& placement = "",
                                   bool rewardAdOnly = false);
    bool ShowRewardVideo(Completion callback, const std::string& location, const std::string& itemType,
                         const std::string& placement = "", bool rewardAdOnly = false);
    virtual bool IsInterstitialRewardAvailable(const std::string& location = "", const std::string& placement = "",
                                               bool rewardAdOnly = false);
    bool ShowInterstitialRewardVideo(Completion callback, const std::string& location, const std::string& itemType,
                                     const std::string& placement = "");
    virtual bool IsOfferWallAvailable(const std::string& location = "", const std::string& placement = "");
    void ShowOfferWall(const std::string& location, const std::string& placement = "");
    void CheckOfferwallReward();
    virtual bool IsAppOpenAvailabie(const std::string& placement = "");
    bool ShowAppOpen(Completion callback, const std::string& reason, const std::string& placement = "");

    // ---- Record and state ----
    int GetRewardAdsViewNumber() const { return mSaveData ? mSaveData->RewardAdsViewed : 0; }
    bool IsFullscreenAdShowing() const;
    int GetAdsDownloadTimeout() const { return mSaveData ? mSaveData->AdsDownloadTimeout : -1; }
    virtual void OnRewardAdsViewed(bool earned);
    bool IsAdEnabled(AdsType type) const;
    void SetUseInterstitialForReward(bool value);
    void SetAdsDownloadTimeout(int seconds);
    virtual void OnAdsShowSuccess(AdsType type);
    virtual bool IsSafeState() { return true; }
    virtual void HandleOfferwallReward();
    void onOfferwallRewardCallback(const OfferwallReward* reward);
    void onConsumeAllOfferwallReward();
    virtual engine::Routine CRAutoCheckOfferwallReward();

    // The record as loaded, or none before the load.
    const std::optional<SaveData>& Record() const { return mSaveData; }
    // The placement map of a kind (1 to 5).
    const std::map<std::string, std::string>& PlacementMap(AdsType type) const;
    const AdsParams* LastShowData(AdsType type) const;

    // Whether Init has run; tests of a fresh process.
    bool IsInitStarted() const { return mInited; }

protected:
    void Start() override;

    engine::Routine CRUpdateAdThread();
    // The placement's ad unit of a kind, or "" (the kind's default units).
    std::string MappedId(AdsType type, const std::string& placement) const;
    bool NoFullscreenAd() const;
    void StoreShowData(AdsType type, AdsParams params);
    void ReportReady(AdsType type, const std::string& location);
    // Interstitial or app-open: the readiness report, the show data and the hand-over.
    bool ShowFullscreen(AdsType type, Completion callback, const std::string& reason, const std::string& placement);
    // Rewarded or interstitial-reward, optionally served by an interstitial.
    bool ShowRewarded(AdsType type, Completion callback, const std::string& location, const std::string& itemType,
                      const std::string& placement, bool interstitialFallback);
    // After the adapter took a rewarded request: the overlay and the view counting.
    bool FinishRewardShow(bool interstitial);

    engine::Ref<AppLovinAdapter> mAdapter;
    bool mInited = false;
    std::array<std::map<std::string, std::string>, kAdsTypeCount> mPlacementConfig;
    std::array<std::optional<AdsParams>, kAdsTypeCount> mLastAdsShowData;
    std::optional<SaveData> mSaveData;
    bool mDataChanged = false;
    bool mOfferwallCheckStarted = false;
};

}  // namespace KivFramework::Ads
