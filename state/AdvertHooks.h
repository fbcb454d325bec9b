#pragma once
// How the game manager's pause handling and the cash bar reach the game's adverts (services/GameAds,
// a layer above): GameAds wires these when its code is linked in (a static initialiser in its
// source). Unset: no advert is on its way, the interrupt advert shows nothing and completes at
// once, and a rewarded advert is never offered.
#include <functional>
#include <string>

namespace KivFramework::UI {
class BaseUIMenu;
}

struct AdvertHooks {
    // An advert asked for through the game's entry points is on its way or on screen.
    static inline std::function<bool()> IsShowAds;
    // The interrupt advert after a long absence; the completion runs exactly once.
    static inline std::function<void(std::function<void()> completion, const std::string& location)> ShowAdsInterrup;
    // A rewarded advert for `menu` (its identifier is the location); success runs when it paid.
    static inline std::function<void(KivFramework::UI::BaseUIMenu* menu, const std::string& itemType,
                                     std::function<void()> success, std::function<void()> failure)>
        ShowRewardAds;
};
