#pragma once
// The readiness gate of the analytics SDK, shared by the analytics back-end and the remote
// configuration: the SDK's dependency check runs once at a time, and every caller waiting for the
// SDK is told once it is usable.
//
// ChecAndTryInit(callback): with the SDK ready, calls back at once. Otherwise queues the callback
// and, unless a check is running, starts one. When the check reports Available the SDK's app object
// is kept and every waiting callback runs once, in the order queued; any other status is logged and
// the callbacks keep waiting for the next check, which the next ChecAndTryInit starts.
// Main thread only. Engine::Reset closes the gate and drops the waiting callbacks.
#include "engine/sdk/AnalyticsSdk.h"

#include <functional>
#include <memory>
#include <vector>

namespace KivFramework::FirebaseService {

class FirebaseInstance {
public:
    // Preference key of the once-per-install flags (eFirebaseFirstEvent).
    static constexpr const char* FirebaseFirstEvent_Name = "FirebaseFirstEvent";

    static bool HasInstance() { return sInstance != nullptr; }
    // The SDK's app object; null until a dependency check succeeded.
    static const std::shared_ptr<const engine::sdk::AnalyticsApp>& Instance() { return sInstance; }

    static void ChecAndTryInit(std::function<void()> callback);

    // Callbacks waiting for readiness, and whether a check is running.
    static size_t WaitingCount() { return EventOnInitSuccess.size(); }
    static bool IsInitializing() { return sIsInitializing; }

private:
    static void ListenForReset();
    static void OnCheckDone(engine::sdk::DependencyStatus status);

    static inline std::shared_ptr<const engine::sdk::AnalyticsApp> sInstance;
    static inline std::vector<std::function<void()>> EventOnInitSuccess;
    static inline bool sIsInitializing = false;
};

}  // namespace KivFramework::FirebaseService
