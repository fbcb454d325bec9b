#pragma once
// The framework's remote-configuration component. Once the analytics SDK is usable it registers the
// in-app defaults, fetches the remote values, activates them and hands them to the game on the main
// thread through UpdateGameParams. It fetches at start-up and again whenever the app returns from
// the background, at most once every 12 hours after a success; a failed fetch is reported as
// "REMOTE_CONFIG_FAIL" and decides when the next one is allowed:
//   throttled: at the SDK's throttle end;  error: 300 s later;  invalid: as before;
//   pending (no answer yet): 12 hours and 300 s later.
// Nothing is retried while the app stays in the foreground.
//
// The framework's own keys are applied by the base UpdateGameParams; a game subclass adds its keys
// in SetupDefaultConfig and applies them in UpdateGameParams, calling the base first in both.
// Main thread only: SDK completions continue on the main thread, and UpdateGameParams is also
// queued through MainThreadDispatcher, so it runs in a later frame.
#include "engine/core/GameObject.h"
#include "engine/sdk/RemoteConfigSdk.h"
#include "engine/tasks/Task.h"
#include "services/RemoteConfigDataHelper.h"

#include <map>
#include <optional>
#include <string>

namespace KivFramework::FirebaseService {

class FirebaseRemoteConfig : public engine::Behaviour {
    ENGINE_COMPONENT(FirebaseRemoteConfig)

    using Defaults = std::map<std::string, engine::sdk::ConfigDefault>;

    static constexpr double LoadSuccessCooldownTime = 43200.0;
    // Wait after an error or an unanswered fetch.
    static constexpr double RetryAfterFailureTime = 300.0;
    static constexpr const char* ADS_INTERSTITIAL_FOR_REWARD = "ads_interstitial_for_reward";
    static constexpr const char* AF_CUSTOM_EVENT = "af_custom_event_v2";
    static constexpr const char* ADS_DOWNLOAD_TIMEOUT = "ads_download_timeout";
    static constexpr const char* ACROSS_PROMO = "across_promo";

    // Registers the defaults with the SDK; once that is done the service is initialised and the
    // first fetch starts. Subclasses add their keys, then call this.
    virtual void SetupDefaultConfig(Defaults& defaults);
    // Applies the fetched values (main thread, after each successful fetch and activation).
    virtual void UpdateGameParams();
    // On resume, fetch when allowed.
    void OnApplicationPause(bool paused) override;

    void Start() override;

    // The gate's callback: builds the defaults and hands them to SetupDefaultConfig.
    void Init();
    // Starts a fetch when allowed; the task completes once the fetch's outcome has been handled.
    // Nothing when no fetch was started.
    std::optional<engine::Task<bool>> FetchDataAsync();
    // The key's value only when it comes from the fetched remote values; a value from the defaults
    // or unknown to the SDK gives none, so callers apply their own default.
    std::optional<RemoteConfigDataHelper> GetValue(const std::string& key) const;

    bool IsInited() const { return mInited; }
    bool IsLoading() const { return mIsLoading; }
    bool LoadSuccess() const { return mLoadSuccess; }
    double LastLoadTime() const { return mLastLoadTime; }

protected:
    bool mInited = false;
    bool mIsLoading = false;
    bool mLoadSuccess = false;
    // Reference of the fetch cooldown, in seconds since 0001-01-01 UTC (Utility's scale): the next
    // fetch is allowed from mLastLoadTime + LoadSuccessCooldownTime on.
    double mLastLoadTime = -999999999.0;

private:
    void FetchComplete();
    void ActivateComplete();
};

}  // namespace KivFramework::FirebaseService
