#pragma once
// The analytics hub. Every subsystem reports its events here; the hub sends them to its full
// back-ends (the analytics SDK always, the office collector inside the office network), turns some
// of them into attribution events by the remote rules, and sends attribution events to its limited
// back-end (the attribution SDK).
//
// Until the analytics SDK has handed out its installation id the hub is not ready: every event goes
// into an offline buffer of at most 50 events, kept in the preference store ("afofflineevent",
// written when the app is paused or resumed) and replayed oldest first once the id is known. The
// first run of an install sends "FIRST_LAUNCH" and "HARDWAREINFO"; the first id sets the SDK's user
// properties once. The framework's standard events (adverts, purchases, menu time, the SDK's
// standard events) are built here. The game's subclass is GameTracking; one instance lives in the
// game scene. Main thread only.
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "foundation/SingletonComponent.h"
#include "services/AdsType.h"
#include "services/CustomRuleEvent.h"
#include "services/FrameworkGlobalConfig.h"
#include "services/IAnalytic.h"
#include "services/OfflineEventHandler.h"
#include "services/ParameterMap.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KivFramework::Analytics {

class AppsFlyerAnalytics;
class LocalAnalytics;

// What the purchase events read of a pack (the purchase manager answers through PackageLookup).
struct IAPPackageFacts {
    double Price = 0;
    std::string Currency;
    std::string androidId;
    std::string productType;  // "Consumable", "NonConsumable" or "Subscription"
};

class TrackingManager : public SingletonComponent<TrackingManager> {
    ENGINE_COMPONENT(TrackingManager)
public:
    static constexpr const char* kOfflineEventKey = "afofflineevent";
    static constexpr const char* kFirstLaunchKey = "FIRST_LAUNCH";
    static constexpr const char* kTotalIapKey = "total_iap";
    static constexpr const char* kPurchaseTimeKey = "purchase_time";
    static constexpr const char* kCurrentLevelKey = "firebase_currentlevel";
    static constexpr const char* kMaxLevelKey = "firebase_maxlevel";
    static constexpr const char* kCurrentModeKey = "firebase_currentmode";
    static constexpr const char* kAttributionKeySetting = "attribution_key";
    // Error messages are sent in parts of this many characters, at most kMaxMessageParts of them.
    static constexpr size_t kMessagePartLength = 95;
    static constexpr size_t kMaxMessageParts = 15;

    // The purchase manager's packs by id: the current pack and the default pack, either missing.
    struct PackageLookup {
        std::function<std::optional<IAPPackageFacts>(const std::string&)> current;
        std::function<std::optional<IAPPackageFacts>(const std::string&)> fallback;
    };
    static inline PackageLookup Packages;

    // The live hub, found in the loaded scenes; never creates one.
    static TrackingManager* Find();

    // ---- Settings ----
    // The attribution SDK's developer key (the "attribution_key" setting; never logged).
    virtual std::string AppflyerKey() const;
    // The application's package identifier.
    virtual std::string AppflyerAppId() const;

    // ---- Lifecycle ----
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    virtual void InitTracking();

    // ---- Events ----
    void TrackEvent(const std::string& eventName);
    // Parameters by reference: the hub adds its own entries to the caller's map.
    virtual void TrackEvent(const std::string& eventName, ParameterMap& params);
    // Names at even positions, values after them; a trailing name without a value is ignored.
    void TrackEvent(const std::string& eventName, const std::vector<std::string>& list);
    void TrackEvent(const std::string& eventName, const std::string& key, const std::string& value);
    void TrackLimitedEvent(const std::string& eventName, ParameterMap& params);
    void TrackLimitedEvent(const std::string& eventName);

    using RuleTable = std::map<std::string, std::vector<CustomRuleEvent>, std::less<>>;
    // Replaces the attribution rules with the JSON array in `json` (empty: no rules). Text that is
    // not a JSON array leaves the rules as they were.
    virtual void UpdateCustomRuleData(const std::string& json);
    // The valid rules of a JSON array, by event name in array order; none when the text is not an
    // array. `dropped` counts the invalid elements.
    static std::optional<RuleTable> ParseCustomRules(const std::string& json, size_t* dropped = nullptr);

    // ---- Purchases ----
    void TrackIAPClick(const std::string& packageId, const std::string& location);
    void TrackIAPPurchase(const std::string& packageId, const std::string& location);
    virtual void AddIAPClickAdditionalParam(ParameterMap&) {}
    virtual void AddIAPPurchaseAdditionalParam(const IAPPackageFacts&, ParameterMap&) {}

    // ---- Adverts (args may be missing) ----
    virtual void TrackAdsView(Ads::AdsType kind, ParameterMapPtr args);
    // The ordinary event of an impression of that kind.
    static std::string ImpressionEventName(Ads::AdsType kind);
    virtual void TrackAdsClick(Ads::AdsType kind);
    virtual void TrackAdsReady(Ads::AdsType kind, ParameterMapPtr args);
    virtual void TrackAdsDownloadFail(Ads::AdsType kind, const std::string& errorCode, const std::string& errorMessage);
    virtual void TrackAdsShowFail(Ads::AdsType kind, const std::string& errorCode, const std::string& errorMessage);
    virtual void TrackAdsRewardSkip(ParameterMapPtr args);
    virtual void TrackAdsRevenue(Ads::AdsType kind, double revenue, const std::string& network,
                                 const std::string& currency);

    // ---- Menus ----
    virtual void TrackMenuActiveTime(const std::string& menuName, float seconds, const ParameterMap* extra = nullptr);

    // ---- The analytics SDK's standard events (extra may be missing; its entries win) ----
    virtual void FirebaseTutorialBegin(ParameterMap* extra = nullptr);
    virtual void FirebaseTutorialComplete(ParameterMap* extra = nullptr);
    virtual void FirebaseLevelUp(const std::string& character, int level, ParameterMap* extra = nullptr);
    virtual void FirebasePostScore(const std::string& character, int level, int score, ParameterMap* extra = nullptr);
    virtual void FirebaseEarnVirtualCurrency(const std::string& type, int amount, const std::string& reason,
                                             ParameterMap* extra = nullptr);
    virtual void FirebaseSpendVirtualCurrency(const std::string& type, int amount, const std::string& reason,
                                              ParameterMap* extra = nullptr);
    virtual void FirebaseSelectContent(const std::string& contentType, const std::string& itemId,
                                       ParameterMap* extra = nullptr);
    virtual void FirebaseLevelStart(int level, const std::string& mode, ParameterMap* extra = nullptr);
    virtual void FirebaseLevelEnd(int level, const std::string& mode, bool success, ParameterMap* extra = nullptr);

    // ---- First launch ----
    virtual bool TrackFirstLaunch();
    virtual void TrackHardwareInfo();

    // ---- Tracking permission (another platform's; inert here) ----
    void RequestATTracking(float /*delay*/) { hasRequestATT = true; }
    bool CanRequestATTracking() const { return false; }
    int GetATState() const { return 0; }

    // ---- Read-only state ----
    const std::shared_ptr<FrameworkGlobalConfig>& Config() const { return _Config; }
    const std::optional<std::string>& AppsflyerID() const { return appsflyerID_; }
    const std::optional<std::string>& FirebaseID() const { return firebaseID_; }
    bool IsInited() const { return isInited_; }
    bool IsTrackingReady() const { return isTrackingReady_; }
    bool IsRequestingATT() const { return isRequestingATT_; }
    bool HasRequestATT() const { return hasRequestATT; }
    static AppsFlyerAnalytics* appsflyerObject() { return sAppsflyerObject.get(); }
    const OfflineEventHandler& OfflineEvents() const { return offlineEventData; }
    const std::vector<IAnalytic*>& FullBackends() const { return Analytics; }
    const std::vector<IAnalytic*>& LimitedBackends() const { return LimitedAnalytics; }
    const RuleTable& Rules() const { return appsflyerCustomEventList; }
    const ParameterMapPtr& RewardAdsTrackingCache() const { return mRewardAdsTrackingCacheData; }
    // Events handed to the back-ends this run (ordinary and attribution; replayed ones included).
    int EventsSent() const { return eventsSent_; }
    // The office collector is running and posting what it still has (one that is failing is not
    // counted: nothing should wait for it).
    bool CollectorBusy() const;
    // The events queued for the office collector and not posted yet (they are not kept past the run).
    std::vector<std::string> CollectorQueue() const;

    // Drops a back-end that is going away (the attribution component on its own destruction).
    void ForgetBackend(const IAnalytic* backend);

    std::shared_ptr<FrameworkGlobalConfig> _Config;

protected:
    // Sends the buffered events oldest first (ordinary ones with the rules and ids of now) and
    // empties the buffer; the installation id has arrived.
    void ReplayOfflineEvents();
    // The text parts of an advert error message.
    static void AddMessageParts(ParameterMap& params, const std::string& message);

    std::vector<IAnalytic*> Analytics;
    std::vector<IAnalytic*> LimitedAnalytics;
    RuleTable appsflyerCustomEventList;
    OfflineEventHandler offlineEventData;
    bool hasNewOfflineEvent = false;
    bool hasRequestATT = false;
    ParameterMapPtr mRewardAdsTrackingCacheData;

private:
    engine::Routine WaitForInstallationId();
    void Buffer(bool normal, const std::string& eventName, const ParameterMap* params);
    void SaveOfflineEvents();
    void LoadOfflineEvents();
    void SetFirstUserProperties();
    void TrackAdsFail(Ads::AdsType kind, const char* what, const std::string& errorCode, const std::string& errorMessage);
    // Points the advert, purchase and promotion reports at this hub; cleared again on destruction
    // unless another hub has taken them over meanwhile.
    void WireServiceHooks();
    void UnwireServiceHooks();

    std::optional<std::string> appsflyerID_;
    std::optional<std::string> firebaseID_;
    bool isInited_ = false;
    bool isTrackingReady_ = false;
    bool isRequestingATT_ = false;
    int eventsSent_ = 0;
    engine::Task<std::string> installationIdTask_;
    // The plain back-ends the lists point at (the attribution component is owned by its object).
    std::vector<std::shared_ptr<IAnalytic>> ownedBackends_;
    std::shared_ptr<LocalAnalytics> collector_;

    static inline engine::Ref<AppsFlyerAnalytics> sAppsflyerObject;
    static inline const TrackingManager* sHooksOwner = nullptr;
};

}  // namespace KivFramework::Analytics
