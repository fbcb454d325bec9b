#pragma once
// MINIMAL SEAM: the game's analytics entry points. They do nothing until the analytics hub lands;
// the hub's game subclass replaces this header and its source with the same signatures.
#include <map>
#include <string>
#include <vector>

class GameTracking {
public:
    enum class eTutorialStep { select_hero_1 = 0, select_hero_2 = 1, button_merge = 2, atk = 3, ulti = 4, play = 5, end = 6 };

    static inline std::string item_type;

    static void TrackPlay() {}
    static std::string TrackEnd(const std::string& result) { return result; }
    static void TrackTutorialStep(eTutorialStep) {}
    static void TrackUnlockHeroes(int, int, int, const std::string&, int, const std::vector<int>&) {}
    static void TrackRemoveAds(bool) {}
    static void TrackDailyReward(int) {}
    static void TrackEventChristmas(int, const std::string&, const std::string&) {}
    static void TrackNewHero(int, const std::string&) {}
    static void SetAdsReadyItemType(const std::string& itemType) { item_type = itemType; }

    // The framework's events the game sends through the hub.
    static void TrackEvent(const std::string&, const std::map<std::string, std::string>& = {}) {}
    static void FirebaseEarnVirtualCurrency(const std::string&, int, const std::string&) {}
    static void FirebaseSpendVirtualCurrency(const std::string&, int, const std::string&) {}
};
