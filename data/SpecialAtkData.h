#pragma once
// A fighter's normal special move (and a boss's extra ones): the animations played one after the
// other, and the projectiles and effects spawned at their times.
#include "data/EffectData.h"
#include "data/ProjectileData.h"

#include <string>
#include <vector>

class SpecialAtkData {
public:
    std::vector<std::string> animeName;
    bool isSpawnBulletInP2 = false;
    std::vector<ProjectileData> projectiles;
    bool isSpawnEffectInP2 = false;
    std::vector<EffectData> fx;

    static const engine::FieldTable<SpecialAtkData>& Fields() {
        static const engine::FieldTable<SpecialAtkData> t{
            DX_FIELD(SpecialAtkData, animeName),         DX_FIELD(SpecialAtkData, isSpawnBulletInP2),
            DX_FIELD(SpecialAtkData, projectiles),       DX_FIELD(SpecialAtkData, isSpawnEffectInP2),
            DX_FIELD(SpecialAtkData, fx),
        };
        return t;
    }
};
