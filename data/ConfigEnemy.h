#pragma once
// The story ("DataTable/ConfigEnemy", "ConfigEnemyChina", "ConfigEnemyNew"): one record per level in
// level order, plus the skins that can be given as hero-skin rewards.
#include "data/ConfigEnemyRecord.h"
#include "data/DxDataTable.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

class ConfigEnemy : public DxDataTable<ConfigEnemyRecord> {
public:
    std::vector<std::string> NameSkinHeroReward;

    ConfigEnemy() : DxDataTable("Level") {}

    // (previous milestone, next milestone) around `level` as level indexes; -1 for no previous one.
    engine::Vector2 GetSaveLevelProgress(int level) const;
    // Skin names from NameSkinHeroReward the player has not unlocked, in random order, at most
    // numLimitReward of them (-1: all); with isForceEnoughReward, unlocked ones fill up to the limit.
    std::vector<std::string> GetRandomSkinHeroReward(int numLimitReward, bool canGetDefaultSkin,
                                                     bool isForceEnoughReward) const;

    static const engine::FieldTable<ConfigEnemy>& Fields();
};
