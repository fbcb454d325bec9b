/*
 * Collects game, advert and purchase events and hands them to the analytics back-ends. Start sets
 * up the back-ends and then points the static service hooks at this object. Until
 * WaitForInstallationId has its id, TrackEvent and TrackLimitedEvent only buffer; then the buffer
 * is replayed and events go out directly. Normal events reach the back-ends in Analytics and may
 * trigger attribution rules, while limited events reach those in LimitedAnalytics. PlayerPrefs
 * keeps the offline buffer, the purchase totals and the current level and mode.
 */
#include "services/TrackingManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/Settings.h"
#include "engine/os/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AnalyticsEventNames.h"
#include "engine/sdk/AnalyticsParameterNames.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/AttributionSdk.h"
#include "foundation/FrameworkJsonHelper.h"
#include "foundation/Utility.h"
#include "services/AdsTrackingHooks.h"
#include "services/AppsFlyerAnalytics.h"
#include "services/FirebaseAnalytics.h"
#include "services/FirebaseInstance.h"
#include "services/IAPManager.h"
#include "services/IAPTrackingHooks.h"
#include "services/KivPromoPlayer.h"
#include "services/LocalAnalytics.h"
#include "services/PackageInfo.h"

#include <algorithm>
#include <cmath>

namespace KivFramework::Analytics {

using engine::PlayerPrefs;
using engine::sdk::AnalyticsEventNames;
using P = engine::sdk::AnalyticsParameterNames;
using Ads::AdsType;
using FirebaseService::FirebaseInstance;

namespace {

// Changes ASCII letters only, so the result does not depend on the locale and the bytes of longer
// UTF-8 characters pass unchanged.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The counterpart of Upper, with the same ASCII limit; TrackAdsRevenue uses it for the ad_format
// text.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The kind's name in upper case ("APPOPEN").
std::string KindUpper(AdsType kind) { return Upper(std::string(Ads::AdsTypeName(kind))); }

// Halves to the even neighbour, as decimal text.
std::string RoundedText(float v) {
    // NaN and infinity have no whole-number value and must not reach the cast below.
    if (!std::isfinite(v)) return "0";
    // In the default rounding mode 2.5 gives "2" and 3.5 gives "4".
    return std::to_string(static_cast<long long>(std::nearbyint(v)));
}

// Byte offsets where each UTF-8 character of `text` starts.
std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    starts.reserve(text.size());
    // Bytes of the form 10xxxxxx continue a character and are skipped. The bytes 61 C3 A9, an "a"
    // and an accented "e", give the offsets 0 and 1.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

// A null extra adds nothing, so the event methods can pass their optional argument straight on.
void CopyExtra(ParameterMap& params, const ParameterMap* extra) {
    if (extra) params.CopyFrom(*extra);
}

}  // namespace

// I() is reached only when an instance is valid or the search has found one. Otherwise the result
// is null and the caller must check it.
TrackingManager* TrackingManager::Find() {
    if (IsInstanceValid()) return I();
    if (engine::FindObjectOfType<TrackingManager>()) return I();
    return nullptr;
}

std::string TrackingManager::AppflyerKey() const { return engine::Settings::Get(kAttributionKeySetting); }
std::string TrackingManager::AppflyerAppId() const { return engine::Platform::Facts().packageId; }

// ---- Lifecycle ----

void TrackingManager::Start() {
    appsflyerID_.reset();
    firebaseID_.reset();
    InitTracking();
    // Comes last, so that the first call through a hook finds the back-ends set up and the stored
    // events loaded.
    WireServiceHooks();
}

void TrackingManager::InitTracking() {
    // A second pass would register a second set of back-ends, and each event would go out twice.
    if (isInited_) return;
    // The attribution back-end: a component on a child object, also the SDK's callback receiver.
    engine::GameObject* child = engine::GameObject::Create("AppsFlyerObject", gameObject());
    auto* appsflyer = child->AddComponent<AppsFlyerAnalytics>();
    sAppsflyerObject = appsflyer;
    // It is listed here and not in Analytics, so normal events do not reach it; an attribution
    // rule can still answer one with a limited event.
    LimitedAnalytics.push_back(appsflyer);
    appsflyer->Init({AppflyerKey(), AppflyerAppId()});
    // Without a successful Init the id stays unset, and TrackEvent then leaves appsflyer_id out.
    if (appsflyer->InitSuccess()) appsflyerID_ = appsflyer->UDID();
    else appsflyerID_.reset();

    auto local = std::make_shared<LocalAnalytics>(this, AppflyerAppId());
    local->Init({});
    // Registered only after a successful Init. Otherwise nothing else holds the object and it is
    // destroyed when this method returns.
    if (local->InitSuccess()) {
        collector_ = local;
        ownedBackends_.push_back(local);
        Analytics.push_back(local.get());
    }

    auto firebase = std::make_shared<FirebaseAnalytics>();
    // ownedBackends_ keeps the object alive, since Analytics holds a plain pointer. Unlike the
    // local back-end, this one is registered whatever its Init achieves.
    ownedBackends_.push_back(firebase);
    Analytics.push_back(firebase.get());
    firebase->Init({});

    isTrackingReady_ = false;
    LoadOfflineEvents();
    // Set only after the load, because from here on OnApplicationPause may overwrite the stored
    // text.
    isInited_ = true;
    StartCoroutine(WaitForInstallationId());
    TrackFirstLaunch();
}

void TrackingManager::OnApplicationPause(bool paused) {
    // The back-ends receive the flag whether it is true or false. The save below does not depend
    // on it, only on new events and a finished set-up.
    for (IAnalytic* a : Analytics) a->ApplicationOnPause(paused);
    // Before its first frame the stored buffer is not loaded yet; writing now would replace it.
    if (hasNewOfflineEvent && isInited_) {
        hasNewOfflineEvent = false;
        SaveOfflineEvents();
    }
}

void TrackingManager::OnDestroy() {
    // The hooks hold a plain pointer to this object, so they must be gone before it is.
    UnwireServiceHooks();
    SingletonComponent::OnDestroy();
    // The lists of plain pointers are emptied before the owners below release the objects they
    // point to.
    Analytics.clear();
    LimitedAnalytics.clear();
    ownedBackends_.clear();
    // The local back-end has two owners, ownedBackends_ and collector_; it is freed only when both
    // have let go.
    collector_.reset();
}

namespace {

// Builds a new map, so the ids that TrackEvent writes into its parameters do not reach the advert
// service's own map.
ParameterMapPtr ToParams(const Ads::AdsParams& params) {
    auto map = std::make_shared<ParameterMap>();
    for (const auto& [key, value] : params) map->Set(key, value);
    return map;
}

// The text is sent as af_content_type. A type without a case of its own counts as "Consumable".
const char* ProductTypeName(IAP::eProductType type) {
    switch (type) {
        case IAP::eProductType::NonConsumable: return "NonConsumable";
        case IAP::eProductType::Subscription: return "Subscription";
        default: return "Consumable";
    }
}

// Gives nothing when there is no purchase manager or it has no such pack. The flag separates the
// two look-ups that WireServiceHooks installs: false for Packages.current, true for
// Packages.fallback.
std::optional<IAPPackageFacts> PackFacts(const std::string& productId, bool defaultPackage) {
    IAP::IAPManager* iap = IAP::IAPManager::I();
    if (!iap) return std::nullopt;
    std::shared_ptr<IAP::PackageInfo> pack = iap->PackageIdentifierToPackageInfo(productId, defaultPackage);
    if (!pack) return std::nullopt;
    return IAPPackageFacts{pack->Price, pack->Currency, pack->PackageIdentifier.android, ProductTypeName(pack->Type)};
}

}  // namespace

void TrackingManager::WireServiceHooks() {
    using Ads::AdsParams;
    using Ads::AdsTrackingHooks;
    using Ads::AdsType;
    sHooksOwner = this;
    AdsTrackingHooks::TrackAdsReady = [this](AdsType kind, AdsParams& params) { TrackAdsReady(kind, ToParams(params)); };
    AdsTrackingHooks::TrackAdsView = [this](AdsType kind, AdsParams& params) { TrackAdsView(kind, ToParams(params)); };
    AdsTrackingHooks::TrackAdsClick = [this](AdsType kind) { TrackAdsClick(kind); };
    AdsTrackingHooks::TrackAdsDownloadFail = [this](AdsType kind, const std::string& code, const std::string& message) {
        TrackAdsDownloadFail(kind, code, message);
    };
    AdsTrackingHooks::TrackAdsShowFail = [this](AdsType kind, const std::string& code, const std::string& message) {
        TrackAdsShowFail(kind, code, message);
    };
    // This hook brings no parameters; with a null map TrackAdsRewardSkip starts from an empty one.
    AdsTrackingHooks::TrackAdsRewardSkip = [this] { TrackAdsRewardSkip(nullptr); };
    AdsTrackingHooks::TrackAdsRevenue = [this](AdsType kind, double revenue, const std::string& network,
                                               const std::string& currency) {
        TrackAdsRevenue(kind, revenue, network, currency);
    };
    AdsTrackingHooks::AttributionId = [this]() -> std::optional<std::string> {
        // The caller can tell three states apart: no value before set-up, "" after a set-up that
        // gave no id, and otherwise the id.
        if (!isInited_) return std::nullopt;
        return appsflyerID_.value_or(std::string());
    };
    IAP::IAPTrackingHooks::TrackIAPClick = [this](const std::string& id, const std::string& location) {
        TrackIAPClick(id, location);
    };
    IAP::IAPTrackingHooks::TrackIAPPurchase = [this](const std::string& id, const std::string& location) {
        TrackIAPPurchase(id, location);
    };
    // The two look-ups stay separate because TrackIAPPurchase prefers the first for the event and
    // takes the running total from the second.
    Packages.current = [](const std::string& id) { return PackFacts(id, false); };
    Packages.fallback = [](const std::string& id) { return PackFacts(id, true); };
    Promo::KivPromoPlayer::RecordCrossPromoteImpression = [](const std::string& appId, const std::string& campaign) {
        engine::sdk::AttributionSdk::RecordCrossPromoteImpression(appId, campaign, {});
    };
    Promo::KivPromoPlayer::AttributeAndOpenStore = [](const std::string& appId, const std::string& campaign) {
        // The store link comes back to the attribution back-end, which opens it.
        engine::Ref<AppsFlyerAnalytics> receiverObject = sAppsflyerObject;
        engine::sdk::AttributionReceiver receiver;
        // The link may arrive after the component is gone. The captured Ref then gives null and
        // the link is dropped, where a plain pointer would dangle.
        receiver.onOpenStoreLinkGenerated = [receiverObject](const std::string& link) {
            if (AppsFlyerAnalytics* a = receiverObject.get()) a->onOpenStoreLinkGenerated(link);
        };
        engine::sdk::AttributionSdk::AttributeAndOpenStore(appId, campaign, {}, std::move(receiver));
    };
}

void TrackingManager::UnwireServiceHooks() {
    // Only the manager that wired last may clear. If A wires, then B, the end of A returns here
    // and B's hooks stay in place.
    if (sHooksOwner != this) return;
    sHooksOwner = nullptr;
    Ads::AdsTrackingHooks::Clear();
    IAP::IAPTrackingHooks::Clear();
    // With both look-ups empty, TrackIAPPurchase finds no pack and returns without an event.
    Packages = {};
    Promo::KivPromoPlayer::RecordCrossPromoteImpression = {};
    Promo::KivPromoPlayer::AttributeAndOpenStore = {};
}

// One counted error makes this false even if events are waiting: 3 queued with 0 errors gives
// true, 3 queued with 1 error gives false.
bool TrackingManager::CollectorBusy() const {
    return collector_ && collector_->InitSuccess() && collector_->QueuedCount() > 0 && collector_->ErrorCount() == 0;
}

// Gives an empty list when the local back-end was not set up, so callers need no check of their
// own.
std::vector<std::string> TrackingManager::CollectorQueue() const {
    return collector_ && collector_->InitSuccess() ? collector_->QueuedNames() : std::vector<std::string>{};
}

// Takes the pointer out of both lists, so later events and pauses no longer go through it; an
// unknown pointer changes nothing. It must not be called from inside a loop over these lists,
// because erasing invalidates their iterators.
void TrackingManager::ForgetBackend(const IAnalytic* backend) {
    std::erase(Analytics, backend);
    std::erase(LimitedAnalytics, backend);
}

engine::Routine TrackingManager::WaitForInstallationId() {
    // Named awaiters: g++ 12 may destroy a capturing temporary in a co_await twice.
    engine::WaitUntil sdkReady([] { return FirebaseInstance::HasInstance(); });
    co_await sdkReady;
    // Kept in a member, because the wait condition below reads it through this object.
    installationIdTask_ = engine::sdk::AnalyticsSdk::GetInstallationIdAsync();
    engine::WaitUntil idArrived([this] { return installationIdTask_.IsDone(); });
    co_await idArrived;
    // Returning here leaves isTrackingReady_ false, so further events go to Buffer and are stored
    // at the next pause for a later run.
    if (installationIdTask_.IsFaulted()) {
        engine::Debug::LogWarning("TrackingManager: the installation id request failed; events stay buffered");
        co_return;
    }
    firebaseID_ = installationIdTask_.Result();
    if (!isTrackingReady_) {
        // Must be set before the replay; otherwise TrackEvent would put each replayed event
        // straight back into the buffer.
        isTrackingReady_ = true;
        ReplayOfflineEvents();
        // Stored at once: a run that ends before its next pause must not send these again.
        hasNewOfflineEvent = false;
        SaveOfflineEvents();
    }
    SetFirstUserProperties();
}

void TrackingManager::ReplayOfflineEvents() {
    // The events move to a local list, so tracking cannot change the list being walked. The clear
    // gives the moved-from member a defined, empty state.
    std::vector<OfflineEvent> pending = std::move(offlineEventData.events);
    offlineEventData.events.clear();
    for (const OfflineEvent& e : pending) {
        ParameterMap params = e.GetParameters();
        // Events are buffered before rules and ids are applied, so a normal event gets both here,
        // through TrackEvent. A limited event gets neither.
        if (e.normal) TrackEvent(e.eName, params);
        else TrackLimitedEvent(e.eName, params);
    }
    // Marks the stored copy as out of date. WaitForInstallationId clears the mark again because it
    // saves at once.
    hasNewOfflineEvent = true;
}

void TrackingManager::SetFirstUserProperties() {
    // Bit 0 records that these properties were sent, and the other bits are kept: a stored 4
    // becomes 5, and the next run returns early.
    const int flags = PlayerPrefs::GetInt(FirebaseInstance::FirebaseFirstEvent_Name, 0);
    if (flags & 1) return;
    using engine::sdk::AnalyticsSdk;
    AnalyticsSdk::SetUserProperty("userType", "Free");
    AnalyticsSdk::SetUserProperty("newUserVersion", engine::Platform::Facts().appVersion);
    // The totals come from PlayerPrefs, where TrackIAPPurchase keeps them, so purchases made
    // before this point are included.
    AnalyticsSdk::SetUserProperty("totalPaid", RoundedText(PlayerPrefs::GetFloat(kTotalIapKey, 0.f)));
    AnalyticsSdk::SetUserProperty("totalPurchase", std::to_string(PlayerPrefs::GetInt(kPurchaseTimeKey, 0)));
    PlayerPrefs::SetInt(FirebaseInstance::FirebaseFirstEvent_Name, flags | 1);
}

// ---- Offline buffer ----

void TrackingManager::Buffer(bool normal, const std::string& eventName, const ParameterMap* params) {
    // The normal flag decides which method replays the event. params is null for a limited event
    // tracked by its name alone.
    offlineEventData.Add(OfflineEvent(normal, eventName, params));
    hasNewOfflineEvent = true;
}

void TrackingManager::SaveOfflineEvents() {
    // An empty list is stored as empty text, which LoadOfflineEvents takes as nothing stored. This
    // is how a replayed buffer is erased from the preferences.
    std::string text = offlineEventData.events.empty() ? std::string() : offlineEventData.ToText();
    // Huge parameters must not grow the preference file past what it can read back (which would
    // lose every preference): the oldest events go first.
    size_t dropped = 0;
    // The size is known only from the finished text, so it is built again after each removal. The
    // loop ends at the latest with an empty list, whose text is empty.
    while (text.size() > OfflineEventHandler::kMaxTextBytes && !offlineEventData.events.empty()) {
        offlineEventData.events.erase(offlineEventData.events.begin());
        ++dropped;
        text = offlineEventData.events.empty() ? std::string() : offlineEventData.ToText();
    }
    if (dropped > 0)
        engine::Debug::LogWarning("TrackingManager: " + std::to_string(dropped) +
                                  " offline event(s) too large to store were dropped, oldest first");
    PlayerPrefs::SetString(kOfflineEventKey, text);
    if (!PlayerPrefs::Save()) engine::Debug::LogWarning("TrackingManager: the offline events could not be written yet");
}

void TrackingManager::LoadOfflineEvents() {
    const std::string text = PlayerPrefs::GetString(kOfflineEventKey, "");
    if (text.empty()) return;
    auto stored = OfflineEventHandler::FromText(text);
    // Text that cannot be read leaves the events of this run as they are.
    if (!stored) return;
    // Events tracked this run before the hub started come after the stored ones, not instead.
    for (auto& e : offlineEventData.events) stored->Add(std::move(e));
    // With A and B stored and C tracked in this run, the buffer becomes A, B, C.
    offlineEventData = std::move(*stored);
}

// ---- Events ----

void TrackingManager::TrackEvent(const std::string& eventName) {
    // The main overload writes ids into its map, so even an event without parameters needs one.
    ParameterMap params;
    TrackEvent(eventName, params);
}

void TrackingManager::TrackEvent(const std::string& eventName, const std::vector<std::string>& list) {
    ParameterMap params;
    // Names and values alternate, and a last name without a value is left out: {"a", "1", "b"}
    // sets only a.
    for (size_t i = 0; i + 1 < list.size(); i += 2) params.Set(list[i], list[i + 1]);
    TrackEvent(eventName, params);
}

void TrackingManager::TrackEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    ParameterMap params{{key, value}};
    TrackEvent(eventName, params);
}

// All the other TrackEvent overloads end here. The ids are written into the caller's own map, so
// one that is kept, such as the reward cache, carries them afterwards.
void TrackingManager::TrackEvent(const std::string& eventName, ParameterMap& params) {
    if (!isTrackingReady_) {
        Buffer(true, eventName, &params);
        return;
    }
    // The rules run before this call adds its ids, and a limited event they produce goes out ahead
    // of the normal one. A rule that gives no name, or an empty one, sends nothing.
    if (auto it = appsflyerCustomEventList.find(eventName); it != appsflyerCustomEventList.end()) {
        for (const CustomRuleEvent& rule : it->second) {
            auto limited = rule.ProcessEvent(params);
            if (limited && !limited->empty()) TrackLimitedEvent(*limited);
        }
    }
    // An unset or empty id is left out, so the back-ends get no blank parameter.
    if (appsflyerID_ && !appsflyerID_->empty()) params.Set("appsflyer_id", *appsflyerID_);
    if (firebaseID_ && !firebaseID_->empty()) params.Set("af_firebase_id", *firebaseID_);
    for (IAnalytic* a : Analytics) a->TrackEvent(eventName, params);
    // Counts the event once, however many back-ends took it. Limited events count separately, so
    // an event with one matching rule adds 2.
    ++eventsSent_;
}

// Applies no rules and adds no ids. As it does not call TrackEvent when sending, a rule's limited
// event cannot trigger further rules.
void TrackingManager::TrackLimitedEvent(const std::string& eventName, ParameterMap& params) {
    if (!isTrackingReady_) {
        Buffer(false, eventName, &params);
        return;
    }
    for (IAnalytic* a : LimitedAnalytics) a->TrackEvent(eventName, params);
    ++eventsSent_;
}

void TrackingManager::TrackLimitedEvent(const std::string& eventName) {
    if (!isTrackingReady_) {
        // The null keeps the lack of parameters on record, where an empty map would not.
        Buffer(false, eventName, nullptr);
        return;
    }
    for (IAnalytic* a : LimitedAnalytics) a->TrackEvent(eventName);
    ++eventsSent_;
}

// ---- Attribution rules ----

std::optional<TrackingManager::RuleTable> TrackingManager::ParseCustomRules(const std::string& json, size_t* dropped) {
    // Reset first, so the caller's count is valid even when the text cannot be read. The pointer
    // may be null.
    if (dropped) *dropped = 0;
    auto rules = JsonHelper::getJsonArray<CustomRuleEvent>(json);
    // No value is kept for text that cannot be read as an array. Readable text whose rules all
    // fail Build gives an empty table instead.
    if (!rules) return std::nullopt;
    RuleTable table;
    for (CustomRuleEvent& rule : *rules) {
        // A rule that fails Build is counted and passed over, so one bad entry does not cost the
        // others.
        if (!rule.Build()) {
            if (dropped) ++*dropped;
            continue;
        }
        // Copied because the rule itself is moved on the next line. Rules for the same event keep
        // the order of the text, which is the order in which TrackEvent runs them.
        std::string name = rule.eventName;
        table[name].push_back(std::move(rule));
    }
    return table;
}

void TrackingManager::UpdateCustomRuleData(const std::string& json) {
    // Empty text removes the rules, while unreadable text below keeps them.
    if (json.empty()) {
        appsflyerCustomEventList.clear();
        return;
    }
    size_t dropped = 0;
    auto table = ParseCustomRules(json, &dropped);
    if (!table) {
        engine::Debug::LogWarning("TrackingManager: the attribution rules are not a JSON array; the old rules stay");
        return;
    }
    if (dropped > 0) {
        // The table holds only valid rules, so the total has to be added up: 2 dropped and 3 kept
        // are logged as "2 of 5".
        size_t valid = 0;
        for (const auto& [name, list] : *table) valid += list.size();
        engine::Debug::LogWarning("TrackingManager: " + std::to_string(dropped) + " of " + std::to_string(dropped + valid) +
                                  " attribution rules are invalid and were dropped");
    }
    // The table is replaced, not merged, so a rule missing from the new text no longer applies.
    appsflyerCustomEventList = std::move(*table);
}

// ---- Purchases ----

void TrackingManager::TrackIAPClick(const std::string& packageId, const std::string& location) {
    ParameterMap params{{"pack", packageId}, {"screen", location}};
    // Runs before the event is sent, so that what it adds travels with it.
    AddIAPClickAdditionalParam(params);
    TrackEvent("IAP_CLICKED", params);
}

void TrackingManager::TrackIAPPurchase(const std::string& packageId, const std::string& location) {
    // The look-ups are empty before the hooks are wired and after they are cleared, and calling an
    // empty std::function would throw.
    std::optional<IAPPackageFacts> current = Packages.current ? Packages.current(packageId) : std::nullopt;
    std::optional<IAPPackageFacts> fallback = Packages.fallback ? Packages.fallback(packageId) : std::nullopt;
    // The current pack wins and the fallback serves when there is none. The pointer refers to the
    // two locals above and is valid only in this method.
    const IAPPackageFacts* pack = current ? &*current : fallback ? &*fallback : nullptr;
    if (!pack) return;
    ParameterMap params{{"value", pack->Price}, {"currency", pack->Currency}, {"pack", pack->androidId},
                        {"screen", location}};
    float total = PlayerPrefs::GetFloat(kTotalIapKey, 0.f);
    // The total grows by the fallback pack's price, even when the event reports the current one.
    // With a stored total of 5, a current price of 1 and a fallback price of 2, the event carries
    // value 1 and total_iap 7.
    if (fallback) {
        total = static_cast<float>(total + fallback->Price);
        PlayerPrefs::SetFloat(kTotalIapKey, total);
    }
    // Counted for each purchase with a known pack, also when no fallback exists and the total
    // stays as it was.
    const int purchases = PlayerPrefs::GetInt(kPurchaseTimeKey, 0) + 1;
    PlayerPrefs::SetInt(kPurchaseTimeKey, purchases);
    params.Set("total_iap", total);
    params.Set("level", PlayerPrefs::GetInt(kCurrentLevelKey, 0));
    params.Set("level_mode", PlayerPrefs::GetString(kCurrentModeKey, "unknown"));
    // Called after the standard parameters are set, so it receives the complete map.
    AddIAPPurchaseAdditionalParam(*pack, params);
    TrackEvent("iap_sdk", params);
    // Without the instance the user properties are skipped, but the totals are already in
    // PlayerPrefs for a later call to send.
    if (FirebaseInstance::HasInstance()) {
        engine::sdk::AnalyticsSdk::SetUserProperty("totalPaid", RoundedText(total));
        engine::sdk::AnalyticsSdk::SetUserProperty("totalPurchase", std::to_string(purchases));
        engine::sdk::AnalyticsSdk::SetUserProperty("userType", "Paid");
    }
    // The limited event has its own parameter names. A price of 10 is sent as af_price 10 and
    // af_revenue 6.9.
    ParameterMap af{{"af_revenue", pack->Price * 0.69},    {"af_currency", pack->Currency},
                    {"af_content_type", pack->productType}, {"af_content_id", pack->androidId},
                    {"af_price", pack->Price},              {"af_quantity", 1}};
    TrackLimitedEvent("af_purchase", af);
}

// ---- Adverts ----

void TrackingManager::TrackAdsReady(AdsType kind, ParameterMapPtr args) {
    std::string name;
    switch (kind) {
        case AdsType::Banner: name = "ADS_BANNER_REQUEST"; break;
        case AdsType::Interstitial: name = "ADS_INTERSTITIAL_REQUEST"; break;
        case AdsType::RewardedVideo:
            name = "ADS_REWARD_REQUEST";
            // The cache shares this map and does not copy it, so ids added by TrackEvent below
            // appear in it too. A later click or skip reports from it.
            mRewardAdsTrackingCacheData = args;
            break;
        case AdsType::InterstitialRewardedVideo: name = "ADS_REWARD_INTERSTITIAL_REQUEST"; break;
        case AdsType::OfferWall: name = "ADS_OFFERWALL_REQUEST"; break;
        // Kinds without a case of their own are named by pattern, such as "ADS_APPOPEN_REQUEST".
        default: name = "ADS_" + KindUpper(kind) + "_REQUEST"; break;
    }
    // args may be null, and TrackEvent needs a map it can write to.
    ParameterMap empty;
    TrackEvent(name, args ? *args : empty);
}

// A kind without a case gets its name from KindUpper, so a new kind is tracked without a change
// here.
std::string TrackingManager::ImpressionEventName(AdsType kind) {
    switch (kind) {
        case AdsType::Banner: return "ADS_BANNER_IMPRESSION";
        case AdsType::Interstitial: return "ADS_INTERSTITIAL_IMPRESSION";
        case AdsType::RewardedVideo: return "ADS_REWARD_IMPRESSION";
        case AdsType::InterstitialRewardedVideo: return "ADS_REWARD_INTERSTITIAL_IMPRESSION";
        case AdsType::OfferWall: return "ADS_OFFERWALL_IMPRESSION";
        default: return "ADS_" + KindUpper(kind) + "_IMPRESSION";
    }
}

void TrackingManager::TrackAdsView(AdsType kind, ParameterMapPtr args) {
    // Cleared for each impression, so that after one of another kind a skip does not report the
    // earlier reward advert.
    mRewardAdsTrackingCacheData.reset();
    if (kind == AdsType::RewardedVideo || kind == AdsType::InterstitialRewardedVideo) mRewardAdsTrackingCacheData = args;
    ParameterMap empty;
    TrackEvent(ImpressionEventName(kind), args ? *args : empty);
    // An interstitial or a rewarded kind also sends a limited event; for the other kinds the
    // normal event is all.
    if (kind == AdsType::Interstitial) TrackLimitedEvent("af_ad_view_interstitial");
    else if (kind == AdsType::RewardedVideo || kind == AdsType::InterstitialRewardedVideo)
        TrackLimitedEvent("af_ad_view_rewarded");
}

void TrackingManager::TrackAdsClick(AdsType kind) {
    // The cache may be dropped by an event sent below; keep it alive for this click.
    ParameterMapPtr cache = mRewardAdsTrackingCacheData;
    ParameterMap empty;
    // A reference, not a copy. The empty map stands in when nothing is cached, because TrackEvent
    // has to write to its map.
    ParameterMap& cached = cache ? *cache : empty;
    switch (kind) {
        case AdsType::Banner: TrackEvent("ADS_BANNER_CLICK"); break;
        case AdsType::Interstitial:
            // For a plain interstitial, a held cache selects the rewarded name and its parameters;
            // without one the plain name is sent alone.
            if (cache) TrackEvent("ADS_REWARD_INTERSTITIAL_CLICK", cached);
            else TrackEvent("ADS_INTERSTITIAL_CLICK");
            break;
        case AdsType::RewardedVideo: TrackEvent("ADS_REWARD_CLICK", cached); break;
        case AdsType::InterstitialRewardedVideo: TrackEvent("ADS_REWARD_INTERSTITIAL_CLICK", cached); break;
        default: TrackEvent("ADS_" + KindUpper(kind) + "_CLICK"); break;
    }
    // Sent for each kind, with the name spelled as AdsTypeName gives it and not in upper case.
    ParameterMap af{{"af_adrev_ad_type", Ads::AdsTypeName(kind)}};
    TrackLimitedEvent("af_ad_click", af);
}

void TrackingManager::AddMessageParts(ParameterMap& params, const std::string& message) {
    // Lengths are counted in characters and not in bytes, so a cut cannot fall inside a UTF-8
    // character.
    const std::vector<size_t> starts = CharacterStarts(message);
    if (starts.empty()) {
        params.Set("message", "unknown");
        return;
    }
    if (starts.size() <= kMessagePartLength) {
        params.Set("message", message);
        return;
    }
    // The cap keeps a very long message from adding parameters without limit.
    const size_t parts = std::min(starts.size() / kMessagePartLength, kMaxMessageParts);
    for (size_t i = 0; i < parts; ++i) {
        const size_t from = starts[i * kMessagePartLength];
        const size_t nextIndex = (i + 1) * kMessagePartLength;
        // A part ends where the next one starts, or at the end of the text. If a part holds N
        // characters and the message 2N, the second part finds no start at index 2N and runs to
        // message.size().
        const size_t to = nextIndex < starts.size() ? starts[nextIndex] : message.size();
        // The first key has no number, so the keys run message, message2, message3.
        params.Set(i == 0 ? std::string("message") : "message" + std::to_string(i + 1), message.substr(from, to - from));
    }
}

// Joins the kind's prefix and what: "ADS_BANNER_" and "LOADFAIL" give "ADS_BANNER_LOADFAIL". The
// download and show failures differ only in that ending.
void TrackingManager::TrackAdsFail(AdsType kind, const char* what, const std::string& errorCode,
                                   const std::string& errorMessage) {
    std::string name;
    switch (kind) {
        case AdsType::Banner: name = "ADS_BANNER_"; break;
        case AdsType::Interstitial: name = "ADS_INTERSTITIAL_"; break;
        case AdsType::RewardedVideo: name = "ADS_REWARD_"; break;
        case AdsType::InterstitialRewardedVideo: name = "ADS_REWARD_INTERSTITIAL_"; break;
        case AdsType::OfferWall: name = "ADS_OFFERWALL_"; break;
        default: name = "ADS_" + KindUpper(kind) + "_"; break;
    }
    name += what;
    // An empty code is sent as "unknown", so the error parameter is present in each failure event.
    ParameterMap params{{"error", errorCode.empty() ? std::string("unknown") : errorCode}};
    AddMessageParts(params, errorMessage);
    TrackEvent(name, params);
}

void TrackingManager::TrackAdsDownloadFail(AdsType kind, const std::string& errorCode, const std::string& errorMessage) {
    TrackAdsFail(kind, "LOADFAIL", errorCode, errorMessage);
}

void TrackingManager::TrackAdsShowFail(AdsType kind, const std::string& errorCode, const std::string& errorMessage) {
    TrackAdsFail(kind, "SHOWFAIL", errorCode, errorMessage);
}

void TrackingManager::TrackAdsRewardSkip(ParameterMapPtr args) {
    // A map given by the caller is filled in place; a null one is replaced by a new map.
    ParameterMapPtr params = args ? args : std::make_shared<ParameterMap>();
    if (mRewardAdsTrackingCacheData) {
        // A copy: the skip may be reported with the cache itself as its map.
        const ParameterMap cache = *mRewardAdsTrackingCacheData;
        params->CopyFrom(cache);
    } else {
        // With no reward advert remembered, both parameters are still sent, as "unknown".
        params->Set("location", "unknown");
        params->Set("type", "unknown");
    }
    TrackEvent("ADS_REWARD_SKIP", *params);
}

void TrackingManager::TrackAdsRevenue(AdsType kind, double revenue, const std::string& network,
                                      const std::string& currency) {
    // Reports the same revenue as two events. This first one leaves out an empty network or
    // currency, while the second sends "USD" for an empty currency.
    ParameterMap value{{"value", revenue}};
    if (!network.empty()) value.Set("network", network);
    if (!currency.empty()) value.Set("currency", currency);
    TrackEvent("ADS_" + KindUpper(kind) + "_ADVALUE", value);
    // Level and mode are those last stored by FirebaseLevelStart, or 0 and "unknown" before any
    // level has started.
    ParameterMap sdk{{"ad_format", Lower(std::string(Ads::AdsTypeName(kind)))},
                     {P::Value, revenue},
                     {P::Currency, currency.empty() ? std::string("USD") : currency},
                     {P::Level, PlayerPrefs::GetInt(kCurrentLevelKey, 0)},
                     {"level_mode", PlayerPrefs::GetString(kCurrentModeKey, "unknown")}};
    TrackEvent("ad_revenue_sdk", sdk);
}

// ---- Menus ----

void TrackingManager::TrackMenuActiveTime(const std::string& menuName, float seconds, const ParameterMap* extra) {
    ParameterMap params{{"name", menuName}, {"time", seconds}};
    CopyExtra(params, extra);
    TrackEvent("MENU", params);
}

// ---- Standard events ----

void TrackingManager::FirebaseTutorialBegin(ParameterMap* extra) {
    ParameterMap params;
    // extra is copied into a local map, so the ids that TrackEvent adds do not reach the caller's
    // map.
    CopyExtra(params, extra);
    TrackEvent(AnalyticsEventNames::TutorialBegin, params);
}

void TrackingManager::FirebaseTutorialComplete(ParameterMap* extra) {
    ParameterMap params;
    CopyExtra(params, extra);
    TrackEvent(AnalyticsEventNames::TutorialComplete, params);
}

void TrackingManager::FirebaseLevelUp(const std::string& character, int level, ParameterMap* extra) {
    ParameterMap params{{P::Character, character}, {P::Level, level}};
    CopyExtra(params, extra);
    TrackEvent(AnalyticsEventNames::LevelUp, params);
}

void TrackingManager::FirebasePostScore(const std::string& character, int level, int score, ParameterMap* extra) {
    ParameterMap params{{P::Character, character}, {P::Level, level}, {P::Score, score}};
    CopyExtra(params, extra);
    TrackEvent(AnalyticsEventNames::PostScore, params);
}

void TrackingManager::FirebaseEarnVirtualCurrency(const std::string& type, int amount, const std::string& reason,
                                                  ParameterMap* extra) {
    ParameterMap params{{P::VirtualCurrencyName, type}, {P::Value, amount}, {"reason", reason}};
    CopyExtra(params, extra);
    // The stored highest level is used only when the caller gives no max_level, so the caller's
    // own value is not overwritten.
    if (!extra || !extra->Contains("max_level")) params.Set("max_level", PlayerPrefs::GetInt(kMaxLevelKey, 0));
    TrackEvent(AnalyticsEventNames::EarnVirtualCurrency, params);
}

void TrackingManager::FirebaseSpendVirtualCurrency(const std::string& type, int amount, const std::string& reason,
                                                   ParameterMap* extra) {
    // The reason is sent as the item name here, whereas the earning event sends it under "reason".
    ParameterMap params{{P::VirtualCurrencyName, type}, {P::Value, amount}, {P::ItemName, reason}};
    CopyExtra(params, extra);
    if (!extra || !extra->Contains("max_level")) params.Set("max_level", PlayerPrefs::GetInt(kMaxLevelKey, 0));
    TrackEvent(AnalyticsEventNames::SpendVirtualCurrency, params);
}

void TrackingManager::FirebaseSelectContent(const std::string& contentType, const std::string& itemId,
                                            ParameterMap* extra) {
    ParameterMap params{{P::ContentType, contentType}, {P::ItemId, itemId}};
    CopyExtra(params, extra);
    TrackEvent(AnalyticsEventNames::SelectContent, params);
}

void TrackingManager::FirebaseLevelStart(int level, const std::string& mode, ParameterMap* extra) {
    ParameterMap params{{P::Level, level}, {"level_mode", mode}};
    CopyExtra(params, extra);
    TrackEvent(AnalyticsEventNames::LevelStart, params);
    // The purchase and advert revenue events read this level and the mode below, so they report
    // the level started last.
    PlayerPrefs::SetInt(kCurrentLevelKey, level);
    // The maximum never falls: with 7 stored, starting level 3 sets the current level to 3 and
    // leaves the maximum at 7.
    PlayerPrefs::SetInt(kMaxLevelKey, std::max(PlayerPrefs::GetInt(kMaxLevelKey, 0), level));
    PlayerPrefs::SetString(kCurrentModeKey, mode);
}

void TrackingManager::FirebaseLevelEnd(int level, const std::string& mode, bool success, ParameterMap* extra) {
    // The outcome is sent as the text "True" or "False", not as a boolean.
    ParameterMap params{{P::Level, level}, {"level_mode", mode}, {P::Success, success ? "True" : "False"}};
    CopyExtra(params, extra);
    TrackEvent(AnalyticsEventNames::LevelEnd, params);
    RequestATTracking(0.f);
}

// ---- First launch ----

bool TrackingManager::TrackFirstLaunch() {
    // Any value but 0 means that an earlier launch was reported. The result is true only for the
    // call that reports it.
    if (PlayerPrefs::GetInt(kFirstLaunchKey, 0) != 0) return false;
    // The same text serves as the event name and as the preference key. During set-up this event
    // and the hardware event wait in the offline buffer until tracking is ready.
    TrackEvent(kFirstLaunchKey);
    TrackHardwareInfo();
    PlayerPrefs::SetInt(kFirstLaunchKey, 1);
    return true;
}

void TrackingManager::TrackHardwareInfo() {
    const HardwareInfo info = Utility::GetHardwareInfo();
    ParameterMap params{{"soc", info.soc}, {"gpu", info.gpu}, {"ram", info.ram}};
    TrackEvent("HARDWAREINFO", params);
}

}  // namespace KivFramework::Analytics
