#pragma once
// The boss-win bonus draws ("DataTable/ConfigRewardBonusLevelBoss"), read by the boss-win popup.
#include "data/RewardBonusLevelBossInfor.h"
#include "engine/resources/Resources.h"

#include <vector>

class ConfigRewardBonusLevelBoss : public engine::ScriptableObject {
public:
    std::vector<RewardBonusLevelBossInfor> listRewardInfor;

    static const engine::FieldTable<ConfigRewardBonusLevelBoss>& Fields();
};
