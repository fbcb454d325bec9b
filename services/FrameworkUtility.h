#pragma once
// The device utilities that the services need — throttled reachability, the advertising id and
// string preferences — with the framework's rules, until the shared device utility lands; then
// these forward to it. Main thread only.
#include <optional>
#include <string>

namespace KivFramework {

class FrameworkUtility {
public:
    // Any reachability (carrier data or local network) as the platform reports it.
    static bool HasInternet();
    // The platform is asked at most once every 3 s of unscaled time (in either direction);
    // between two asks the last answer is returned. The first call always asks.
    static bool DelayHasInternet();
    // "" when the platform has none or its bridge fails.
    static std::string GetAndroidAdvertiserId();

    // Preferences of this process (the shared preference store replaces them).
    static std::optional<std::string> GetPrefString(const std::string& key);
    static void SetPrefString(const std::string& key, const std::string& value);
    static void DeletePrefKey(const std::string& key);

    static void Reset();
};

}  // namespace KivFramework
