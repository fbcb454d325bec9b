#pragma once
// One story level: the opponent, its upgrade range and scales, the kind of level, its reward, the
// skin earned at milestones and the opponent's AI profile.
#include "data/EnemyLevelType.h"
#include "data/RewardData.h"
#include "engine/core/JsonFwd.h"

#include <string>

class ConfigEnemyRecord {
public:
    int Level = 0;  // the key: the level's 0-based index, equal to its position in the table
    int MinUpgradeLevel = 0;
    int MaxUpgradeLevel = 0;
    float HPScale = 0.f;  // above 0: the opponent's HP bonus is HPScale - 1
    float DMGScale = 1.f;
    int EnemyId = 0;     // 0 or below: drawn at random
    int EnemyBoss = -1;  // 0 or below: the hub draws the boss
    EnemyLevelType TypeLevel = EnemyLevelType::Normal;
    RewardData RewardLevel;
    std::string NameSkin;
    int indexConfigAI = 0;

    bool IsMilestone() const {
        return TypeLevel == EnemyLevelType::Saved || TypeLevel == EnemyLevelType::Saved_Cash;
    }

    static const engine::FieldTable<ConfigEnemyRecord>& Fields();
};
