#pragma once
// How the game manager's pause handling reaches the game's adverts (services/GameAds, a layer
// above): GameAds wires these when its code is linked in (a static initialiser in its source).
// Unset: no advert is on its way, and the interrupt advert shows nothing and completes at once.
#include <functional>
#include <string>

struct AdvertHooks {
    // An advert asked for through the game's entry points is on its way or on screen.
    static inline std::function<bool()> IsShowAds;
    // The interrupt advert after a long absence; the completion runs exactly once.
    static inline std::function<void(std::function<void()> completion, const std::string& location)> ShowAdsInterrup;
};
