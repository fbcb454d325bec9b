#pragma once
// MINIMAL SEAM: the static entry points of the game's advert rules that start-up and the app's
// resume handler use. The advert rules replace this header with the same signatures.
#include "engine/core/Debug.h"

#include <functional>
#include <string>

class GameAds {
public:
    // An advert asked for through these entry points is on its way or on screen.
    static inline bool isShowAds = false;
    static bool IsShowAds() { return isShowAds; }

    // The interrupt advert after a long absence. No advert network is wired yet, so nothing is
    // shown: the completion runs at once and the answer is false.
    static bool ShowAdsInterrup(const std::function<void()>& action, const std::string& location) {
        engine::Debug::Logf("Interrupt advert asked for by {}: none available", location);
        if (action) action();
        return false;
    }
};
