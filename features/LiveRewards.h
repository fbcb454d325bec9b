#pragma once
// Hands a feature's rewards to the reward-list popup ("Popup/RewardPopup"), which grants them when
// it opens. Where that popup cannot open (no template), the rewards are granted here at once and
// the close action runs, so a claim never loses what it was for.
#include "data/RewardDataSkin.h"
#include "data/RewardInfor.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace KivFramework::UI {
class BaseUIMenu;
}

class LiveRewards {
public:
    using List = std::vector<RewardDataSkin>;

    // Pushes [list, reason, location, onClose (or none), hasChangeSkin], and with `lastFlag` also
    // [none, lastFlag]; the popup, or nullptr when the rewards were granted directly.
    static KivFramework::UI::BaseUIMenu* Hand(const List& rewards, const std::string& reason,
                                              const std::string& location, std::function<void()> onClose,
                                              bool hasChangeSkin, std::optional<bool> lastFlag = std::nullopt);
    // Grants through the player record, each reward once (for CHARACTER the amount is the fighter
    // id and the skin comes from the name).
    static void Grant(const List& rewards, const std::string& reason, const std::string& location);
    // Cash and the three boosters doubled; every other kind as it is.
    static RewardDataSkin Doubled(const RewardDataSkin& reward);
    static bool IsDoublable(RewardType type);
    // A pack's rewards: cash, a skin (100 cash instead when fighter and skin are owned), one booster
    // each; "BoosterDMG" only when `withDamageBooster`; other kinds give nothing. `skins` counts the
    // skin rewards.
    static List FromPack(const std::vector<RewardInfor>& infos, bool withDamageBooster, int& skins);
};
