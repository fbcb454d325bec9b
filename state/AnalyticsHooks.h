#pragma once
// The game's analytics events that the player record sends; the game's tracking (GameTracking)
// wires them while it lives. Unset, an event goes nowhere. Main thread only.
#include <functional>
#include <string>
#include <vector>

struct AnalyticsHooks {
    // The tutorial step sent when the tracked tutorial battle ends (GameTracking::eTutorialStep::end).
    static constexpr int kTutorialStepEnd = 6;

    // The level end with its result ("win", "lose", "exit").
    static inline std::function<void(const std::string& result)> TrackEnd;
    static inline std::function<void(int step)> TrackTutorialStep;
    static inline std::function<void(int hero1, int hero2, int heroMerge, const std::string& reason, int price,
                                     const std::vector<int>& listNew)>
        TrackUnlockHeroes;
    // True for the one-time offer ("RemoveAdsOffer2").
    static inline std::function<void(bool isOfferOneTime)> TrackRemoveAds;

    static void Clear() {
        TrackEnd = {};
        TrackTutorialStep = {};
        TrackUnlockHeroes = {};
        TrackRemoveAds = {};
    }
};
