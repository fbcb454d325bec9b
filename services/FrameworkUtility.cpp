/*
 * Keeps one process-wide state behind S(), made of the last reachability answer with its time and
 * an in-memory map of preferences, which Reset() returns to its starting values.
 */
#include "services/FrameworkUtility.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/os/Platform.h"

#include <cmath>
#include <map>

namespace KivFramework {
namespace {
struct State {
    bool lastInternetState = true;
    // Lies more than 3 s before any clock that starts at zero, so the first DelayHasInternet()
    // asks the platform instead of relying on the default true.
    double lastInternetCheckTime = -999.0;
    std::map<std::string, std::string> prefs;
};

State& S() {
    static State s;
    // The initialiser runs once, so the reset listener is added a single time, on first use of the
    // state.
    static const bool hooked = [] {
        engine::Engine::AddResetListener([] { FrameworkUtility::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}
}  // namespace

bool FrameworkUtility::HasInternet() {
    return engine::Platform::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool FrameworkUtility::DelayHasInternet() {
    State& s = S();
    const double now = engine::Time::unscaledTimeAsDouble();
    // An answer taken at 10.0 serves at 12.9 and is replaced at 13.0; a clock that jumps back to 0
    // also asks again.
    if (std::fabs(now - s.lastInternetCheckTime) >= 3.0) {
        s.lastInternetCheckTime = now;
        s.lastInternetState = HasInternet();
    }
    return s.lastInternetState;
}

std::string FrameworkUtility::GetAndroidAdvertiserId() {
    try {
        return engine::Platform::AdvertisingId();
    } catch (...) {
        return "";
    }
}

std::optional<std::string> FrameworkUtility::GetPrefString(const std::string& key) {
    auto& prefs = S().prefs;
    auto it = prefs.find(key);
    if (it == prefs.end()) return std::nullopt;
    return it->second;
}

void FrameworkUtility::SetPrefString(const std::string& key, const std::string& value) {
    S().prefs[key] = value;
}

void FrameworkUtility::DeletePrefKey(const std::string& key) {
    S().prefs.erase(key);
}

void FrameworkUtility::Reset() {
    State& s = S();
    s.lastInternetState = true;
    s.lastInternetCheckTime = -999.0;
    s.prefs.clear();
}

}  // namespace KivFramework
