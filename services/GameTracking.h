#pragma once
// MINIMAL SEAM: the game's analytics entry points until the analytics hub lands; the hub's game
// subclass replaces this header and its source with the same signatures. Meanwhile the events the
// player record sends go out by name, with the parameters known here, through the tracking manager
// (nothing happens while there is none); the rest do nothing.
#include "engine/sdk/AnalyticsEventNames.h"
#include "engine/sdk/AnalyticsParameterNames.h"
#include "services/TrackingManager.h"

#include <map>
#include <string>
#include <vector>

class GameTracking {
public:
    enum class eTutorialStep { select_hero_1 = 0, select_hero_2 = 1, button_merge = 2, atk = 3, ulti = 4, play = 5, end = 6 };

    static inline std::string item_type;

    static void TrackPlay() {}
    // The level-end event; the hub adds the match's figures.
    static std::string TrackEnd(const std::string& result) {
        Send(engine::sdk::AnalyticsEventNames::LevelEnd, {{"result", result}});
        return result;
    }
    static void TrackTutorialStep(eTutorialStep step) {
        Send("TUTORIAL", {{"step", std::to_string(static_cast<int>(step))}});
    }
    static void TrackUnlockHeroes(int /*hero1*/, int /*hero2*/, int heroMerge, const std::string& reason, int price,
                                  const std::vector<int>& /*listNew*/) {
        Send("UNLOCK_HERO", {{"id", std::to_string(heroMerge)}, {"type", reason}, {"price", std::to_string(price)}});
    }
    // isOfferOneTime: the one-time offer ("RemoveAdsOffer2") became active.
    static void TrackRemoveAds(bool isOfferOneTime) { Send(isOfferOneTime ? "REMOVE_ADS_OFFER" : "REMOVE_ADS", {}); }
    static void TrackDailyReward(int) {}
    static void TrackEventChristmas(int, const std::string&, const std::string&) {}
    static void TrackNewHero(int, const std::string&) {}
    static void SetAdsReadyItemType(const std::string& itemType) { item_type = itemType; }

    // The framework's events the game sends through the hub.
    static void TrackEvent(const std::string&, const std::map<std::string, std::string>& = {}) {}
    static void FirebaseEarnVirtualCurrency(const std::string& type, int amount, const std::string& reason) {
        using P = engine::sdk::AnalyticsParameterNames;
        Send(engine::sdk::AnalyticsEventNames::EarnVirtualCurrency,
             {{P::VirtualCurrencyName, type}, {P::Value, std::to_string(amount)}, {"reason", reason}});
    }
    static void FirebaseSpendVirtualCurrency(const std::string& type, int amount, const std::string& reason) {
        using P = engine::sdk::AnalyticsParameterNames;
        Send(engine::sdk::AnalyticsEventNames::SpendVirtualCurrency,
             {{P::VirtualCurrencyName, type}, {P::Value, std::to_string(amount)}, {P::ItemName, reason}});
    }

private:
    static void Send(const std::string& name, std::map<std::string, std::string> params) {
        if (auto* tracking = KivFramework::Analytics::TrackingManager::I()) tracking->TrackEvent(name, params);
    }
};
