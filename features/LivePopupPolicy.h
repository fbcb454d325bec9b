#pragma once
// How the automatic player answers the live popups when one is on top: it presses only what a
// person could, waits for buttons that come in late, and, drawing from the game's seeded
// generator, sometimes claims the daily reward (plain or doubled), claims what the battle pass
// has reached, joins the boss event, takes a Christmas item or accepts a trial. Otherwise it
// dismisses the popup the way its close, refuse or skip button does.
#include "engine/core/JsonFwd.h"

#include <functional>
#include <string>

namespace KivFramework::UI {
class BaseUIMenu;
}

class LivePopupPolicy {
public:
    struct Counts {
        int daily_claimed = 0;
        int battle_pass_claimed = 0;
        int boss_events_joined = 0;
        int christmas_taken = 0;
        int offers_shown = 0;
        int trials = 0;
        engine::Json ToJson() const;
    };

    // Draws come from `draw` (uniform in [0, 1)); by default from the game's generator.
    explicit LivePopupPolicy(std::function<float()> draw = {}) : draw_(std::move(draw)) {}

    // Acts on `top` when it is one of the live popups (or the reward list or message popup they
    // open); false for any other screen. A popup whose button is not there yet is answered later:
    // call again on the next frames.
    bool Step(KivFramework::UI::BaseUIMenu* top);
    const Counts& counts() const { return counts_; }
    static bool Handles(const std::string& identifier);

private:
    bool Decide(KivFramework::UI::BaseUIMenu* top, const std::string& id);
    // One decision per time a popup comes on top: drawn the first time it is asked.
    bool Chance(float probability);
    bool SecondChance(float probability);

    float Draw();

    std::function<float()> draw_;
    Counts counts_;
    const KivFramework::UI::BaseUIMenu* lastTop_ = nullptr;
    bool decided_ = false, decidedSecond_ = false;
    bool decision_ = false, decisionSecond_ = false;
    bool acted_ = false;
};
