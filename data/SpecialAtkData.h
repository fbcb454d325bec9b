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

    static const engine::FieldTable<SpecialAtkData>& Fields();
};
