#pragma once
// The upgrade levels of one fighter as an opponent: the HP and damage bonus fraction each level adds.
#include "data/RewardData.h"
#include "engine/core/JsonFwd.h"

#include <vector>

class ConfigUpgradeLevelRecord {
public:
    int id = 0;  // fighter id
    std::vector<float> UpgradeValueHP;
    std::vector<RewardData> RewardHP;
    std::vector<float> UpgradeValueDMG;
    std::vector<RewardData> RewardDMG;

    // The sum of the first `levelHp` HP values (all of them past the end, 0 for 0 or less).
    float GetPercentHP(int levelHp) const { return SumPrefix(UpgradeValueHP, levelHp); }
    float GetPercentDMG(int levelDmg) const { return SumPrefix(UpgradeValueDMG, levelDmg); }

    static const engine::FieldTable<ConfigUpgradeLevelRecord>& Fields();

private:
    static float SumPrefix(const std::vector<float>& values, int n) {
        float sum = 0.f;
        for (int i = 0; i < n && i < static_cast<int>(values.size()); ++i) sum += values[static_cast<size_t>(i)];
        return sum;
    }
};
