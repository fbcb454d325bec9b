#pragma once
// Progress of an advert-unlocked pack: when it started, whether it started and ended, and the
// adverts watched per unlock. Nothing in the game uses it.
#include <cstdint>
#include <map>
#include <string>

class AdsPackProgress {
public:
    using UnlockProgress = std::map<std::string, int>;

    int64_t startTime = 0;
    bool started = false;
    bool ended = false;
    UnlockProgress adsWatched;
};
