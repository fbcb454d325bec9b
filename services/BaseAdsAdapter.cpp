/*
 * Turns the configured ad-unit ids into status handlers and keeps requesting the units that are
 * not available. Init builds the handler map and the priority lists; StartAdsThread, which needs
 * the config from Init, then starts coroutines that pick a unit, pass it to DownloadAd and poll
 * the load state of its kind. Results come back through AdDownloadCallback, which writes the state
 * the coroutine is polling and empties the kind's download slot. State and slot exist once per
 * kind, so one download per kind is tracked at a time.
 */
#include "services/BaseAdsAdapter.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "foundation/Utility.h"
#include "services/AdsManager.h"
#include "services/AdsTrackingHooks.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace KivFramework::Ads {

namespace {

// The order in which the kinds get their handlers.
constexpr AdsType kBuildOrder[] = {AdsType::AppOpen, AdsType::RewardedVideo, AdsType::OfferWall,
                                   AdsType::Interstitial, AdsType::Banner, AdsType::InterstitialRewardedVideo};

size_t Index(AdsType type) { return static_cast<size_t>(type); }

bool ValidKind(AdsType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) < kAdsTypeCount; }

const std::string& DefaultIds(const PlatformConfig& p, AdsType type) {
    switch (type) {
        case AdsType::AppOpen: return p.AppOpenId;
        case AdsType::RewardedVideo: return p.RewardedVideoId;
        case AdsType::OfferWall: return p.OfferWallId;
        case AdsType::Interstitial: return p.InterstitialId;
        case AdsType::Banner: return p.BannerlId;
        default: return p.InterstitialRewardedId;
    }
}

std::string DownloadEventName(AdsType type) {
    std::string name(AdsTypeName(type));
    // std::toupper is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char. A kind named Banner would give ADS_BANNER_DOWNLOAD.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "ADS_" + name + "_DOWNLOAD";
}

}  // namespace

BaseAdsAdapter::BaseAdsAdapter() { mAdsLoadStateArray.fill(AdsLoadState::Idle); }

void BaseAdsAdapter::Awake() { StartCoroutine(CRWaitForTrackingId()); }

AdsManager* BaseAdsAdapter::Manager() const {
    engine::GameObject* go = gameObject();
    return go ? go->GetComponentInParent<AdsManager>() : nullptr;
}

// Without a manager every kind counts as disabled, so an Init before the adapter sits under its
// manager would build empty lists.
bool BaseAdsAdapter::KindEnabled(AdsType type) const {
    const AdsManager* manager = Manager();
    return manager && manager->IsAdEnabled(type);
}

// Polls once a frame until the hook is installed and returns an id. An empty id also ends the
// wait, but is not passed on.
engine::Routine BaseAdsAdapter::CRWaitForTrackingId() {
    for (;;) {
        if (AdsTrackingHooks::AttributionId) {
            if (std::optional<std::string> id = AdsTrackingHooks::AttributionId()) {
                if (!id->empty()) SetCustomUserId(*id);
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

// Keeps the pointer without copying, so the config must outlive the adapter: the request loops
// read timeouts and retry intervals from it. mInited is set last, after the lists are built.
void BaseAdsAdapter::Init(const BaseAdapterConfig* config) {
    mConfig = config;
    UpdateDownloadList();
    mInited = true;
}

std::vector<BaseAdsAdapter::HandlerPtr>& BaseAdsAdapter::DefaultListMut(AdsType type) {
    return mDefaultAdList[ValidKind(type) ? Index(type) : 0];
}

const std::vector<BaseAdsAdapter::HandlerPtr>& BaseAdsAdapter::DefaultList(AdsType type) const {
    return mDefaultAdList[ValidKind(type) ? Index(type) : 0];
}

AdStatusHandler* BaseAdsAdapter::FindHandler(const std::string& id) const {
    auto it = mAdDownloadHandler.find(id);
    return it == mAdDownloadHandler.end() ? nullptr : it->second.get();
}

// Creates handlers in three passes, and the request loops consider units in that order. With
// RewardedVideo ids a;b;c, Interstitial ids d;e and no placements, the high list is a, d and the
// low list is b, e, c. A kind enabled after this call gets no handlers from it.
void BaseAdsAdapter::UpdateDownloadList() {
    if (!mConfig || !mConfig->Android) return;
    const PlatformConfig& p = *mConfig->Android;

    std::array<std::vector<std::string>, kAdsTypeCount> ids;
    std::array<std::vector<std::pair<std::string, std::string>>, kAdsTypeCount> pairs;
    size_t maxIds = 0;
    size_t maxPairs = 0;
    for (AdsType type : kBuildOrder) {
        ids[Index(type)] = Utility::Split(DefaultIds(p, type), ';');
        maxIds = std::max(maxIds, ids[Index(type)].size());
        const std::string& entry = p.Placement(static_cast<int>(type));
        if (entry.empty()) continue;
        const std::vector<std::string> parts = Utility::Split(entry, ';');
        // Parts are taken two at a time: a;x;b;y gives (a, x) and (b, y), and an odd last part is
        // dropped. Only the second of each pair, the unit id, is used below.
        for (size_t i = 1; i < parts.size(); i += 2) pairs[Index(type)].emplace_back(parts[i - 1], parts[i]);
        maxPairs = std::max(maxPairs, pairs[Index(type)].size());
    }

    // High priority: the first default unit of each kind.
    for (AdsType type : kBuildOrder) {
        if (!KindEnabled(type)) continue;
        const std::string& first = ids[Index(type)].front();
        if (first.empty()) continue;
        HandlerPtr h = CreateAdHandler(type, first);
        mAdDownloadHandler.emplace(first, h);
        mAdHighPriorityList.push_back(h);
        DefaultListMut(type).push_back(h);
    }
    // Placement units, pair by pair across the kinds; reached only through the placement maps.
    for (size_t j = 0; j < maxPairs; ++j)
        for (AdsType type : kBuildOrder) {
            if (!KindEnabled(type)) continue;
            const auto& list = pairs[Index(type)];
            // An id that already has a handler is skipped, so a placement reusing the first
            // default unit of a kind shares that handler and adds no second entry to the lists.
            if (j >= list.size() || list[j].second.empty() || mAdDownloadHandler.count(list[j].second)) continue;
            HandlerPtr h = CreateAdHandler(type, list[j].second);
            mAdDownloadHandler.emplace(list[j].second, h);
            mAdLowPriorityList.push_back(h);
        }
    // Further default units, position by position across the kinds.
    for (size_t j = 1; j < maxIds; ++j)
        for (AdsType type : kBuildOrder) {
            if (!KindEnabled(type)) continue;
            const auto& list = ids[Index(type)];
            if (j >= list.size() || list[j].empty() || mAdDownloadHandler.count(list[j])) continue;
            HandlerPtr h = CreateAdHandler(type, list[j]);
            mAdDownloadHandler.emplace(list[j], h);
            mAdLowPriorityList.push_back(h);
            DefaultListMut(type).push_back(h);
        }
}

void BaseAdsAdapter::StartAdsThread() {
    // Without a config nothing is marked as started, so the call can be repeated after Init.
    if (!mConfig || !mConfig->Android || mAdsThreadStarted) return;
    mAdsThreadStarted = true;
    if (mConfig->Android->LoadMultipleAds) {
        // The start times are staggered. With AppOpen enabled it starts at once and the other
        // kinds after 4, 5, 6, 7 and 8 s; without it RewardedVideo starts at once and the rest
        // after 1 to 4 s.
        float d = 0.f;
        if (KindEnabled(AdsType::AppOpen)) {
            StartCoroutine(CRAutoRequestThread(AdsType::AppOpen, 0.f));
            d = 4.f;
        }
        mAdsThreadHolder = StartCoroutine(CRAutoRequestThread(AdsType::RewardedVideo, d));
        StartCoroutine(CRAutoRequestThread(AdsType::Interstitial, d + 1.f));
        StartCoroutine(CRAutoRequestThread(AdsType::Banner, d + 2.f));
        StartCoroutine(CRAutoRequestThread(AdsType::OfferWall, d + 3.f));
        StartCoroutine(CRAutoRequestThread(AdsType::InterstitialRewardedVideo, d + 4.f));
    } else {
        mAdsThreadHolder = StartCoroutine(CRAutoRequestThread(AdsType::NUM, 0.f));
    }
}

// Picks one unit, starts its download, waits for the outcome, then picks again. The local lists
// hold shared pointers, which keeps selected and last valid for the life of the coroutine.
engine::Routine BaseAdsAdapter::CRAutoRequestThread(AdsType type, float delay) {
    if (delay > 0.f) co_await engine::WaitForSeconds(delay);

    // The lists as they are now; handlers added later are not seen.
    std::vector<HandlerPtr> high;
    std::vector<HandlerPtr> low;
    for (const HandlerPtr& h : mAdHighPriorityList)
        if (type == AdsType::NUM || h->Type() == type) high.push_back(h);
    for (const HandlerPtr& h : mAdLowPriorityList)
        if (type == AdsType::NUM || h->Type() == type) low.push_back(h);
    // Low-priority units alone do not keep a loop alive: a kind without a first default unit ends
    // its own loop here.
    if (high.empty()) co_return;

    size_t offset = 0;
    int errorCount = 0;
    float downloadTime = 0.f;
    const AdStatusHandler* last = nullptr;

    for (;;) {
        while (!Utility::DelayHasInternet()) co_await engine::NextFrame{};

        AdStatusHandler* selected = nullptr;
        for (const HandlerPtr& h : high)
            if (h.get() != last && !h->IsAvailable(0.f)) {
                selected = h.get();
                break;
            }
        if (selected) {
            last = selected;
        } else {
            // A unit just tried is passed over once, so a failing first unit alternates with the others.
            const size_t n = low.size();
            // The offset rotates the starting point through the low list. If high unit A and low
            // units B and C all keep failing, the attempts run A, B, A, C, A, B. An empty low list
            // skips the loop, so the modulo is not reached with n at zero.
            for (size_t i = 0; i < n; ++i) {
                AdStatusHandler* h = low[(i + offset) % n].get();
                if (h != last && !h->IsAvailable(0.f)) {
                    selected = h;
                    break;
                }
            }
            // When nothing was found this resets last to null, so a lone failing unit can be tried
            // again on the next pass.
            last = selected;
            ++offset;
        }
        if (!selected) {
            co_await engine::NextFrame{};
            continue;
        }

        while (mCurrentFullscreenAd) co_await engine::NextFrame{};

        selected->ForceCheckAvailable();
        if (selected->Available()) {
            co_await engine::NextFrame{};
            continue;
        }

        DownloadAd(selected);
        downloadTime = 0.f;
        const AdsType kind = selected->Type();
        for (;;) {
            const AdsLoadState state = mAdsLoadStateArray[Index(kind)];
            if (state == AdsLoadState::Downloading) {
                co_await engine::NextFrame{};
                downloadTime += engine::Time::deltaTime();
                const AdsManager* manager = Manager();
                const int remote = manager ? manager->GetAdsDownloadTimeout() : -1;
                // A remote timeout counts only above 30 s: 45 gives 45 s, while 30, or -1 without
                // a manager, falls back to the config.
                const float timeout = remote > 30 ? static_cast<float>(remote) : mConfig->GetDownloadTimeout();
                // The state is read again because the result may have arrived during the frame
                // wait; a finished download must not be turned into a timeout.
                if (downloadTime >= timeout && mAdsLoadStateArray[Index(kind)] == AdsLoadState::Downloading) {
                    // Set before the callback, which writes the state only while the slot holds a
                    // handler. The next turn of this loop then takes the Error branch even if the
                    // slot was empty.
                    mAdsLoadStateArray[Index(kind)] = AdsLoadState::Error;
                    AdDownloadCallback(kind, false, "timeout", "");
                }
                continue;
            }
            if (state == AdsLoadState::Loaded) {
                errorCount = 0;
                if (auto* tracking = Analytics::TrackingManager::Find()) {
                    Analytics::ParameterMap params{{"value", downloadTime}};
                    tracking->TrackEvent(DownloadEventName(kind), params);
                }
                co_await engine::NextFrame{};
                break;
            }
            if (state == AdsLoadState::Error) {
                // The pause grows with consecutive failures: with a 10 s interval it is 10, 12,
                // 14, then 16 s for each later one. The count rises after the wait, so the first
                // failure adds nothing, and a successful load resets it.
                const float pause =
                    mConfig->GetErrorRetryInterval() + static_cast<float>(sAdsErrorDelayTime[std::min(errorCount, 3)]);
                co_await engine::WaitForSeconds(pause);
                ++errorCount;
                co_await engine::NextFrame{};
                break;
            }
            // Idle ends up here, for example after ForceFreeCurrentDownload: the request is given
            // up without counting as a failure.
            co_await engine::NextFrame{};
            break;
        }
    }
}

// Only records the request: state and slot are what the loop and AdDownloadCallback work on. An
// override has to keep both up to date, or the loop sees no download in progress.
void BaseAdsAdapter::DownloadAd(AdStatusHandler* handler) {
    if (!handler || !ValidKind(handler->Type())) return;
    mAdsLoadStateArray[Index(handler->Type())] = AdsLoadState::Downloading;
    mCurrentDownloadArray[Index(handler->Type())] = handler;
}

// Closes the pending request of the kind. Once the slot is empty, for example after a timeout, a
// further result leaves the state alone and reports no failure, but the kind's event is still
// raised.
void BaseAdsAdapter::AdDownloadCallback(AdsType type, bool ok, const std::string& code, const std::string& message) {
    if (!ValidKind(type)) return;
    AdStatusHandler*& current = mCurrentDownloadArray[Index(type)];
    if (current && current->Type() == type) {
        mAdsLoadStateArray[Index(type)] = ok ? AdsLoadState::Loaded : AdsLoadState::Error;
        if (!ok && AdsTrackingHooks::TrackAdsDownloadFail) AdsTrackingHooks::TrackAdsDownloadFail(type, code, message);
        current->OnAdAvailabilityUpdate(ok);
        // Cleared before the event, so listeners already see the slot free and the new state.
        current = nullptr;
    }
    engine::Event<>* ev = nullptr;
    switch (type) {
        case AdsType::Banner: ev = &InternalEventOnBannerAdsChanged; break;
        case AdsType::RewardedVideo: ev = &InternalEventOnRewardAdsChanged; break;
        case AdsType::OfferWall: ev = &InternalEventOnOfferWallChanged; break;
        case AdsType::Interstitial:
        case AdsType::InterstitialRewardedVideo: ev = &InternalEventOnInterstitialAdsChanged; break;
        default: break;
    }
    if (ev && !ev->Empty()) ev->Invoke();
}

void BaseAdsAdapter::AdDisplayResultCallback(AdsType type, bool ok, const std::string& code,
                                             const std::string& message) {
    if (ok) {
        if (AdsManager* manager = Manager()) manager->OnAdsShowSuccess(type);
    } else if (AdsTrackingHooks::TrackAdsShowFail) {
        AdsTrackingHooks::TrackAdsShowFail(type, code, message);
    }
}

// A given id is looked up alone, with no fallback to other units, and an unknown id counts as
// unavailable. With an empty id one ready default unit is enough; units known only from placements
// are not considered.
bool BaseAdsAdapter::AnyAvailable(AdsType type, const std::string& id, float safeTime) {
    if (!id.empty()) {
        AdStatusHandler* h = FindHandler(id);
        return h && h->IsAvailable(safeTime);
    }
    for (const HandlerPtr& h : DefaultList(type))
        if (h->IsAvailable(safeTime)) return true;
    return false;
}

bool BaseAdsAdapter::IsInterstitialAdAvailable(const std::string& id, float safeTime) {
    return AnyAvailable(AdsType::Interstitial, id, safeTime);
}
bool BaseAdsAdapter::IsRewardAdAvailable(const std::string& id, float safeTime) {
    return AnyAvailable(AdsType::RewardedVideo, id, safeTime);
}
bool BaseAdsAdapter::IsInterstitialRewardAdAvailable(const std::string& id, float safeTime) {
    return AnyAvailable(AdsType::InterstitialRewardedVideo, id, safeTime);
}
bool BaseAdsAdapter::IsOfferWallAvailable(const std::string& id, float safeTime) {
    return AnyAvailable(AdsType::OfferWall, id, safeTime);
}
bool BaseAdsAdapter::IsAppOpenAdAvailable(const std::string& id, float safeTime) {
    return AnyAvailable(AdsType::AppOpen, id, safeTime);
}

// The base shows nothing: a refused request's callback is the manager's to call.
bool BaseAdsAdapter::ShowAdsInterstitial(BoolCallback callback, const std::string&) {
    // Replaces any earlier chain; AddInterstitialCallback can append to the new one afterwards.
    mInterstitialAdCallback = {std::move(callback)};
    return false;
}
bool BaseAdsAdapter::ShowAdsReward(BoolCallback callback, const std::string&) {
    mRewardAdCallback = {std::move(callback)};
    return false;
}
bool BaseAdsAdapter::ShowAdsInterstitialReward(BoolCallback callback, const std::string&) {
    // Shares the chain of ShowAdsReward, so a request for either kind replaces the callbacks
    // stored for the other.
    mRewardAdCallback = {std::move(callback)};
    return false;
}
bool BaseAdsAdapter::ShowOfferWall(const std::string&) { return false; }
bool BaseAdsAdapter::ShowAdAppOpen(BoolCallback callback, const std::string&) {
    mAppOpenCallback = {std::move(callback)};
    return false;
}

void BaseAdsAdapter::AddInterstitialCallback(BoolCallback callback) {
    mInterstitialAdCallback.push_back(std::move(callback));
}
void BaseAdsAdapter::AddRewardCallback(BoolCallback callback) { mRewardAdCallback.push_back(std::move(callback)); }

void BaseAdsAdapter::Complete(std::vector<BoolCallback>& chain, bool result) {
    // Taken out first: a callback may start the next advert and store a new chain.
    std::vector<BoolCallback> run = std::move(chain);
    // A moved-from vector has unspecified contents, so the chain is emptied explicitly before a
    // callback can add to it.
    chain.clear();
    for (const BoolCallback& cb : run)
        if (cb) cb(result);
}

void BaseAdsAdapter::ShowAdsBanner() { mBannerAdVisibility = true; }
void BaseAdsAdapter::HideAdsBanner() { mBannerAdVisibility = false; }
void BaseAdsAdapter::SetBannerPosition(BannerPosition position) { mBannerPosition = position; }
void BaseAdsAdapter::SetBannerPosition(engine::Vector2) { engine::Debug::LogError("TODO"); }

bool BaseAdsAdapter::FullscreenAdShowing() const {
    return mFullScreenAdShowing || mCurrentFullscreenAd ||
           engine::Time::realtimeSinceStartup() < mLastFullScreenAdsTime + kFullscreenGuardSeconds;
}

// The closing time is taken only on the change from showing to not showing, so repeated calls with
// false do not extend the guard. An advert closed at 20 s keeps it up until 21.5 s. The flag is
// overwritten last because the test needs its old value.
void BaseAdsAdapter::SetFullscreenAdShowing(bool value) {
    if (value) mLastFullScreenAdsTime = std::numeric_limits<float>::max();
    else if (mFullScreenAdShowing) mLastFullScreenAdsTime = engine::Time::realtimeSinceStartup();
    mFullScreenAdShowing = value;
}

AdStatusHandler* BaseAdsAdapter::GetCurrentDownload(AdsType type) const {
    return ValidKind(type) ? mCurrentDownloadArray[Index(type)] : nullptr;
}

// Neither the handler nor the listeners are told; a loop waiting on this kind sees Idle and moves
// on to its next pick.
void BaseAdsAdapter::ForceFreeCurrentDownload(AdsType type) {
    if (!ValidKind(type)) return;
    mCurrentDownloadArray[Index(type)] = nullptr;
    mAdsLoadStateArray[Index(type)] = AdsLoadState::Idle;
}

bool BaseAdsAdapter::IsAnyAdsDownload() const {
    return std::any_of(mCurrentDownloadArray.begin(), mCurrentDownloadArray.end(), [](auto* h) { return h; });
}

AdsLoadState BaseAdsAdapter::GetCurrentAdsLoadState(AdsType type) const {
    return ValidKind(type) ? mAdsLoadStateArray[Index(type)] : AdsLoadState::Idle;
}

BaseAdsAdapter::HandlerPtr BaseAdsAdapter::CreateAdHandler(AdsType type, const std::string& id) {
    return std::make_shared<AdStatusHandler>(type, id);
}

void BaseAdsAdapter::TrackAdRevenue(AdsType type, double revenue, const std::string& network,
                                    const std::string& currency) {
    if (AdsTrackingHooks::TrackAdsRevenue) AdsTrackingHooks::TrackAdsRevenue(type, revenue, network, currency);
}

}  // namespace KivFramework::Ads
