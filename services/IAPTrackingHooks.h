#pragma once
// How the purchase manager reports to analytics (the tracking manager's purchase click and
// purchase reports); whoever owns the tracking manager wires them. Unset: nothing is reported.
#include <functional>
#include <string>

namespace KivFramework::IAP {

struct IAPTrackingHooks {
    static inline std::function<void(const std::string& productId, const std::string& location)> TrackIAPClick;
    static inline std::function<void(const std::string& productId, const std::string& location)> TrackIAPPurchase;

    static void Clear() {
        TrackIAPClick = {};
        TrackIAPPurchase = {};
    }
};

}  // namespace KivFramework::IAP
