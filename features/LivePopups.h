#pragma once
// Registers the templates of every live-feature screen: the daily reward popups, the battle pass
// and its VIP offer and help, the event reward popup, the season event, the Christmas chain, the
// boss-event invitation, the advert-funded offers and the hero trial.
#include <string>
#include <vector>

class LivePopups {
public:
    static void RegisterPrefabs();
    // Their identifiers, in that order.
    static std::vector<std::string> Identifiers();
};
