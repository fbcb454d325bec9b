#pragma once
// Tracking-permission settings of the other mobile platform; nothing reads them on this one.
#include <cstdint>
#include <map>
#include <string>

namespace KivFramework {

class iOSATTConfig {
public:
    int16_t AppsflyerWaitTime = 180;  // seconds

    // The prompt's text by language code, built on first use.
    static const std::map<std::string, std::string>& ATTUsageDescription();
    // Records that it was asked; no platform here sets the flag, so false.
    static bool IsOSReady();
    static bool WasAskedIsOSReady() { return askedOSReady; }

private:
    static inline bool askedOSReady = false;
};

}  // namespace KivFramework
