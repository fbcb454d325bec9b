/*
 * Opens the gate through one shared dependency check: ChecAndTryInit queues callers and starts the
 * check, and OnCheckDone stores the app object and runs the queue. The three static members are
 * the whole state, and the reset listener puts them back to their initial values.
 */
#include "services/FirebaseInstance.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/sdk/SdkScheduler.h"

namespace KivFramework::FirebaseService {

using engine::sdk::AnalyticsSdk;
using engine::sdk::DependencyStatus;

void FirebaseInstance::ListenForReset() {
    // The initialiser of a static local runs once, so calling this on each ChecAndTryInit still
    // adds a single listener.
    static const bool listening = [] {
        engine::Engine::AddResetListener([] {
            sInstance.reset();
            EventOnInitSuccess.clear();
            sIsInitializing = false;
        });
        return true;
    }();
    (void)listening;
}

void FirebaseInstance::ChecAndTryInit(std::function<void()> callback) {
    ListenForReset();
    if (sInstance) {
        if (callback) callback();
        return;
    }
    // Queued before the test for a running check, so a caller that arrives during one shares its
    // outcome.
    if (callback) EventOnInitSuccess.push_back(std::move(callback));
    if (sIsInitializing) return;
    sIsInitializing = true;
    engine::sdk::SdkScheduler::ContinueWithOnMainThread(
        AnalyticsSdk::CheckAndFixDependenciesAsync(),
        [](const engine::Task<DependencyStatus>& task) {
            OnCheckDone(task.IsFaulted() ? DependencyStatus::Error : task.Result());
        });
}

void FirebaseInstance::OnCheckDone(DependencyStatus status) {
    // Cleared on failure too; otherwise no later ChecAndTryInit could start another check.
    sIsInitializing = false;
    if (status != DependencyStatus::Available || !AnalyticsSdk::DefaultApp()) {
        engine::Debug::LogError(std::string("Could not resolve all analytics SDK dependencies: ") +
                                engine::sdk::DependencyStatusName(status));
        return;
    }
    sInstance = AnalyticsSdk::DefaultApp();
    // A callback may queue another through ChecAndTryInit; the gate is open by then, so it runs at
    // once instead of landing in the list being walked.
    auto waiting = std::move(EventOnInitSuccess);
    EventOnInitSuccess.clear();
    for (auto& cb : waiting) cb();
}

}  // namespace KivFramework::FirebaseService
