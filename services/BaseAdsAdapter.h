#pragma once
// The network-independent half of an advert adapter: one status handler per configured ad unit,
// background request loops that keep every unit loaded (one loop per advert kind, or one for all),
// availability answered from the handlers, the callbacks of the advert being shown and the
// full-screen guard (a full-screen advert on screen, handed over and not finished, or closed less
// than 1.5 s of real time ago). The mediation adapter derives from it.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "services/AdStatusHandler.h"
#include "services/AdsLoadState.h"
#include "services/AdsType.h"
#include "services/BannerPosition.h"
#include "services/BaseAdapterConfig.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KivFramework::Ads {

class AdsManager;

class BaseAdsAdapter : public engine::Behaviour {
    ENGINE_COMPONENT(BaseAdsAdapter)
public:
    using BoolCallback = std::function<void(bool)>;
    using OfferWallCallback = std::function<void(const std::map<std::string, std::string>*)>;
    using HandlerPtr = std::shared_ptr<AdStatusHandler>;

    static constexpr int DEFAULT_DPI = 160;
    static constexpr float BANNER_RATIO = 6.4f;
    static constexpr float AdsAvailableSafeTime = 0.5f;
    static constexpr float kFullscreenGuardSeconds = 1.5f;
    // Extra seconds after the 1st, 2nd, 3rd and every later consecutive download failure.
    static constexpr int sAdsErrorDelayTime[4] = {0, 2, 4, 6};

    // Raised after each download result of the kind.
    static inline engine::Event<> InternalEventOnBannerAdsChanged;
    static inline engine::Event<> InternalEventOnInterstitialAdsChanged;
    static inline engine::Event<> InternalEventOnRewardAdsChanged;
    static inline engine::Event<> InternalEventOnOfferWallChanged;

    BaseAdsAdapter();

    // Builds the unit lists; the mediation adapter first initialises its SDK.
    virtual void Init(const BaseAdapterConfig* config);
    bool IsInited() const { return mInited; }
    void StartAdsThread();
    bool IsAdsThreadStarted() const { return mAdsThreadStarted; }

    virtual void SetBannerPosition(BannerPosition position);
    virtual void SetBannerPosition(engine::Vector2 point);
    virtual void ShowAdsBanner();
    virtual void HideAdsBanner();

    // Ad-unit id "" = the kind's default units.
    virtual bool ShowAdsInterstitial(BoolCallback callback, const std::string& id);
    virtual bool ShowAdsReward(BoolCallback callback, const std::string& id);
    virtual bool ShowAdsInterstitialReward(BoolCallback callback, const std::string& id);
    virtual bool ShowOfferWall(const std::string& placement);
    virtual void CheckOfferwallReward() {}
    virtual bool ShowAdAppOpen(BoolCallback callback, const std::string& id);

    virtual bool IsInterstitialAdAvailable(const std::string& id, float safeTime);
    virtual bool IsRewardAdAvailable(const std::string& id, float safeTime);
    virtual bool IsInterstitialRewardAdAvailable(const std::string& id, float safeTime);
    virtual bool IsOfferWallAvailable(const std::string& id, float safeTime);
    virtual bool IsAppOpenAdAvailable(const std::string& id, float safeTime);

    virtual HandlerPtr CreateAdHandler(AdsType type, const std::string& id);
    void UpdateDownloadList();
    virtual void DownloadAd(AdStatusHandler* handler);
    void AdDownloadCallback(AdsType type, bool ok, const std::string& code = "", const std::string& message = "");
    void AdDisplayResultCallback(AdsType type, bool ok, const std::string& code = "", const std::string& message = "");
    virtual void SetCustomUserId(const std::string& userId) { (void)userId; }

    void AddInterstitialCallback(BoolCallback callback);
    void AddRewardCallback(BoolCallback callback);
    void SetOfferWallCallback(OfferWallCallback callback) { mOfferWallCallback = std::move(callback); }

    bool FullscreenAdShowing() const;
    void SetFullscreenAdShowing(bool value);

    AdStatusHandler* GetCurrentDownload(AdsType type) const;
    void ForceFreeCurrentDownload(AdsType type);
    bool IsAnyAdsDownload() const;
    AdsLoadState GetCurrentAdsLoadState(AdsType type) const;
    void TrackAdRevenue(AdsType type, double revenue, const std::string& network, const std::string& currency);

    // Read-only views for the manager and tests.
    const std::vector<HandlerPtr>& HighPriorityList() const { return mAdHighPriorityList; }
    const std::vector<HandlerPtr>& LowPriorityList() const { return mAdLowPriorityList; }
    const std::vector<HandlerPtr>& DefaultList(AdsType type) const;
    AdStatusHandler* FindHandler(const std::string& id) const;
    AdStatusHandler* CurrentFullscreenAd() const { return mCurrentFullscreenAd; }
    const BaseAdapterConfig* ConfigData() const { return mConfig; }

protected:
    void Awake() override;

    // The manager this adapter belongs to (its parent object's), or null.
    AdsManager* Manager() const;
    bool KindEnabled(AdsType type) const;
    std::vector<HandlerPtr>& DefaultListMut(AdsType type);
    bool AnyAvailable(AdsType type, const std::string& id, float safeTime);
    // Runs and drops a stored completion chain.
    static void Complete(std::vector<BoolCallback>& chain, bool result);

    engine::Routine CRWaitForTrackingId();
    engine::Routine CRAutoRequestThread(AdsType type, float delay);

    bool mInited = false;
    const BaseAdapterConfig* mConfig = nullptr;
    BannerPosition mBannerPosition = BannerPosition::Bottom;
    std::vector<BoolCallback> mInterstitialAdCallback;
    std::vector<BoolCallback> mRewardAdCallback;
    OfferWallCallback mOfferWallCallback;
    std::vector<BoolCallback> mAppOpenCallback;
    bool mAdsThreadStarted = false;
    uint64_t mAdsThreadHolder = 0;
    bool mBannerAdVisibility = false;
    bool mFullScreenAdShowing = false;
    std::map<std::string, HandlerPtr> mAdDownloadHandler;
    std::vector<HandlerPtr> mAdHighPriorityList;
    std::vector<HandlerPtr> mAdLowPriorityList;
    std::array<std::vector<HandlerPtr>, kAdsTypeCount> mDefaultAdList;
    std::array<AdsLoadState, kAdsTypeCount> mAdsLoadStateArray{};
    std::array<AdStatusHandler*, kAdsTypeCount> mCurrentDownloadArray{};
    AdStatusHandler* mCurrentFullscreenAd = nullptr;
    float mLastFullScreenAdsTime = -1.f;
};

}  // namespace KivFramework::Ads
