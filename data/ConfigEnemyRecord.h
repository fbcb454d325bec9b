#pragma once
// One story level: the opponent, its upgrade range and scales, the kind of level, its reward, the
// skin earned at milestones and the opponent's AI profile.
#include "data/DataField.h"
#include "data/EnemyLevelType.h"
#include "data/RewardData.h"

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

    static const engine::FieldTable<ConfigEnemyRecord>& Fields() {
        using R = ConfigEnemyRecord;
        static const engine::FieldTable<R> t{
            DX_FIELD(R, Level),     DX_FIELD(R, MinUpgradeLevel), DX_FIELD(R, MaxUpgradeLevel), DX_FIELD(R, HPScale),
            DX_FIELD(R, DMGScale),  DX_FIELD(R, EnemyId),         DX_FIELD(R, EnemyBoss),       DX_FIELD(R, TypeLevel),
            DX_FIELD(R, RewardLevel), DX_FIELD(R, NameSkin),      DX_FIELD(R, indexConfigAI),
        };
        return t;
    }
};
