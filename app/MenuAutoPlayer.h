#pragma once
// The automatic player of `fuseclash play` in the menus: from the hub it dismisses the entry
// popups as a person would (each by its close or skip button, once that button can be pressed),
// picks two hero cards a person could pick (its own seeded draw among the cards that take a
// press and show no lock), presses merge and follows the route the merge screen takes into the
// battle, which the battle's automatic player fights. It presses only through the UI driver.
// A screen of the route that the game does not provide yet ends the match with a notice naming it.
#include "engine/core/JsonFwd.h"
#include "features/LivePopupPolicy.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

class Host;
class ChooseFighterMenu_Merge;

class MenuAutoPlayer {
public:
    // One match as the report gives it.
    struct Match {
        int p1 = -1;  // the fused hero
        int p2 = -1;  // the enemy
        std::vector<int> fused_from;
        std::string mode = "versus";
        int level = 0;  // story level of the match
        std::optional<std::string> winner;
        bool ko = false;
        float match_time = 0.f;
        std::optional<std::string> end_screen;
        engine::Json ToJson() const;
    };

    // The buttons that close each entry popup, the first one that takes a press wins.
    struct ChainPolicy {
        std::string identifier;
        std::vector<std::string> buttons;
    };
    static const std::vector<ChainPolicy>& Policy();

    MenuAutoPlayer(Host& host, uint64_t seed, std::ostream& out)
        : host_(host), rng_(seed), out_(out),
          live_([this] { return std::uniform_real_distribution<float>(0.f, 1.f)(rng_); }) {}

    enum class Outcome {
        Played,       // back at the hub's door: the next match may start
        MissingScreen,  // the route reached a screen the game does not provide yet
        Failed,       // a screen never let go, or nothing could be pressed
    };
    // Plays one match from the hub; `why` says where it stopped when it did not come back.
    Outcome PlayMatch(Match& match, std::string& why);
    // Notices gathered so far (screens not built yet, the stand-in of a missing screen).
    const std::vector<std::string>& Notices() const { return notices_; }
    // What it did with the live popups (claims, joins, offers seen, trials).
    const LivePopupPolicy::Counts& LiveCounts() const { return live_.counts(); }

private:
    // Waits for the hub and its entry chain, closing the popups by the policy.
    bool ReachHub(std::string& why);
    bool ChooseTwoCards(ChooseFighterMenu_Merge& hub, std::string& why);
    bool PressMerge(std::string& why);
    // The merge screen's hand-over and route, when the merge screen itself is not there.
    Outcome StandInForMerge(Match& match, std::string& why);
    // After the merge screen: its route to the battle, then the fight.
    Outcome FollowMergeRoute(Match& match, std::string& why);
    void Notice(const std::string& text);
    void Say(const std::string& line) { out_ << line << '\n'; }

    Host& host_;
    std::mt19937_64 rng_;
    std::ostream& out_;
    std::vector<std::string> notices_;
    LivePopupPolicy live_;
    int heroA_ = -1, heroB_ = -1;
};
