/*
 * Brings remote values into the game through a chain of main-thread continuations. Start waits for
 * the readiness gate, SetupDefaultConfig registers the defaults, FetchDataAsync fetches,
 * FetchComplete activates or sets the next allowed time, and ActivateComplete queues
 * UpdateGameParams. mIsLoading stays true from the start of a fetch until its activation or
 * failure is handled, which keeps a second fetch out. The continuations hold the component through
 * a Ref and leave it alone once it is gone.
 */
#include "services/FirebaseRemoteConfig.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/SdkScheduler.h"
#include "foundation/MainThreadDispatcher.h"
#include "foundation/Utility.h"
#include "services/AdsManager.h"
#include "services/FirebaseInstance.h"
#include "services/KivPromoManager.h"
#include "services/TrackingManager.h"
#include "services/eFirebaseFirstEvent.h"

#include <chrono>

namespace KivFramework::FirebaseService {

using engine::sdk::LastFetchFailureReason;
using engine::sdk::LastFetchStatus;
using engine::sdk::RemoteConfigSdk;
using engine::sdk::SdkScheduler;

namespace {

// The same scale as Utility::GetCurrentTimeSecond: seconds since 0001-01-01 00:00 UTC.
double ToSecondsSinceYearOne(engine::Clock::TimePoint t) {
    // 719162 days of 86400 s lie between the two dates, so 1970-01-01 00:00 UTC maps to
    // 62135596800.
    constexpr double kSecondsFromYearOneToEpoch = 62135596800.0;
    return std::chrono::duration<double>(t.time_since_epoch()).count() + kSecondsFromYearOneToEpoch;
}

}  // namespace

void FirebaseRemoteConfig::Start() {
    engine::Ref<FirebaseRemoteConfig> self(this);
    FirebaseInstance::ChecAndTryInit([self] {
        if (FirebaseRemoteConfig* c = self.get()) c->Init();
    });
}

void FirebaseRemoteConfig::Init() {
    Defaults defaults;
    SetupDefaultConfig(defaults);
}

void FirebaseRemoteConfig::SetupDefaultConfig(Defaults& defaults) {
    engine::Ref<FirebaseRemoteConfig> self(this);
    SdkScheduler::ContinueWithOnMainThread(RemoteConfigSdk::SetDefaultsAsync(defaults), [self](const engine::Task<bool>&) {
        FirebaseRemoteConfig* c = self.get();
        if (!c) return;
        // Must come before the fetch: FetchDataAsync starts nothing while mInited is false.
        c->mInited = true;
        c->FetchDataAsync();
    });
}

std::optional<engine::Task<bool>> FirebaseRemoteConfig::FetchDataAsync() {
    const double now = Utility::GetCurrentTimeSecond();
    // The initial mLastLoadTime of -999999999 plus 43200 is far below any present time on this
    // scale, so the first fetch passes. After a load at T the test holds fetches back until T +
    // 43200.
    if (!mInited || mIsLoading || now < mLastLoadTime + LoadSuccessCooldownTime) return std::nullopt;
    mIsLoading = true;
    engine::TaskCompletionSource<bool> handled;
    engine::Ref<FirebaseRemoteConfig> self(this);
    SdkScheduler::ContinueWithOnMainThread(RemoteConfigSdk::FetchAsync(),
                                           [self, handled](const engine::Task<LastFetchStatus>&) mutable {
                                               // After a successful fetch the activation has only
                                               // been started when this returns, so the returned
                                               // task can complete before the new values are
                                               // applied. The result is set even when the component
                                               // is gone, so a waiter is not left hanging.
                                               if (FirebaseRemoteConfig* c = self.get()) c->FetchComplete();
                                               handled.SetResult(true);
                                           });
    return handled.GetTask();
}

void FirebaseRemoteConfig::FetchComplete() {
    const auto& info = RemoteConfigSdk::Info();
    const double now = Utility::GetCurrentTimeSecond();
    // The outcome is taken from the SDK's info record, not from the result of the fetch task.
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success: {
            // Still loading until the activation is done.
            engine::Ref<FirebaseRemoteConfig> self(this);
            SdkScheduler::ContinueWithOnMainThread(RemoteConfigSdk::ActivateAsync(), [self](const engine::Task<bool>&) {
                if (FirebaseRemoteConfig* c = self.get()) c->ActivateComplete();
            });
            return;
        }
        case LastFetchStatus::Failure: {
            const char* reason = engine::sdk::LastFetchFailureReasonName(info.lastFetchFailureReason);
            engine::Debug::LogWarning(std::string("Remote config fetch failed: ") + reason);
            if (auto* tracking = Analytics::TrackingManager::Find())
                tracking->TrackEvent("REMOTE_CONFIG_FAIL", "reason", reason);
            switch (info.lastFetchFailureReason) {
                case LastFetchFailureReason::Throttled:
                    // FetchDataAsync adds the cooldown back, so taking it off here makes the next
                    // fetch possible exactly at the throttle end E: (E - 43200) + 43200 = E.
                    mLastLoadTime = ToSecondsSinceYearOne(info.throttledEndTime) - LoadSuccessCooldownTime;
                    break;
                case LastFetchFailureReason::Error:
                    // Stores now - 42900; with the 43200 added by FetchDataAsync, the next fetch
                    // is allowed at now + 300.
                    mLastLoadTime = now + RetryAfterFailureTime - LoadSuccessCooldownTime;
                    break;
                // mLastLoadTime is untouched, so the next resume may fetch straight away.
                case LastFetchFailureReason::Invalid: break;
            }
            mIsLoading = false;
            return;
        }
        case LastFetchStatus::Pending:
            mLastLoadTime = now + RetryAfterFailureTime;
            mIsLoading = false;
            return;
    }
    // Reached only for a status that no case names, since each case returns; without it such a
    // status would block later fetches.
    mIsLoading = false;
}

void FirebaseRemoteConfig::ActivateComplete() {
    mIsLoading = false;
    mLoadSuccess = true;
    // The dispatcher drains in its own Update; make sure one exists (this runs on the main thread).
    MainThreadDispatcher::I();
    engine::Ref<FirebaseRemoteConfig> self(this);
    MainThreadDispatcher::Enqueue([self] {
        if (FirebaseRemoteConfig* c = self.get()) c->UpdateGameParams();
    });
    // The cooldown counts from the end of the activation, not from the start of the fetch.
    mLastLoadTime = Utility::GetCurrentTimeSecond();
}

std::optional<RemoteConfigDataHelper> FirebaseRemoteConfig::GetValue(const std::string& key) const {
    auto value = RemoteConfigSdk::GetValue(key);
    if (value.Source() != engine::sdk::ValueSource::Remote) return std::nullopt;
    return RemoteConfigDataHelper(std::move(value));
}

// A manager that does not exist is skipped, and a key without a remote value leaves the manager's
// present setting alone.
void FirebaseRemoteConfig::UpdateGameParams() {
    if (Ads::AdsManager::IsInstanceValid()) {
        if (auto v = GetValue(ADS_INTERSTITIAL_FOR_REWARD)) Ads::AdsManager::I()->SetUseInterstitialForReward(v->GetBooleanValue());
    }
    if (auto* tracking = Analytics::TrackingManager::Find()) {
        if (auto v = GetValue(AF_CUSTOM_EVENT)) tracking->UpdateCustomRuleData(v->GetStringValue());
        const int flags = engine::PlayerPrefs::GetInt(FirebaseInstance::FirebaseFirstEvent_Name, 0);
        const int firstRemote = static_cast<int>(eFirebaseFirstEvent::FirstRemote);
        // The preference holds several flags as bits, so the new bit is or-ed in to keep the
        // others. Without a tracking manager the bit stays unset and the event can still go out on
        // a later call.
        if ((flags & firstRemote) == 0) {
            tracking->TrackEvent("FIRST_LAUNCH_FIREBASE");
            engine::PlayerPrefs::SetInt(FirebaseInstance::FirebaseFirstEvent_Name, flags | firstRemote);
        }
    }
    if (Ads::AdsManager::IsInstanceValid()) {
        if (auto v = GetValue(ADS_DOWNLOAD_TIMEOUT)) {
            const int64_t seconds = v->GetLongValue();
            // Limits the 64-bit value to the int range: 3000000000 becomes 2147483647, where a
            // bare cast would wrap to -1294967296.
            const int clamped = seconds > INT32_MAX ? INT32_MAX : seconds < INT32_MIN ? INT32_MIN : static_cast<int>(seconds);
            Ads::AdsManager::I()->SetAdsDownloadTimeout(clamped);
        }
    }
    if (Promo::KivPromoManager::IsInstanceValid()) {
        if (auto v = GetValue(ACROSS_PROMO)) Promo::KivPromoManager::I()->OnReceivePromoData(v->GetStringValue());
    }
}

void FirebaseRemoteConfig::OnApplicationPause(bool paused) {
    if (!paused) FetchDataAsync();
}

}  // namespace KivFramework::FirebaseService
