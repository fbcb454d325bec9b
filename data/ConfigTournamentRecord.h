#pragma once
// An opponent tier of the stage tournament: the fighter, its chance of being the first-stage
// opponent and the bonuses added at stages 2 and 3 (x damage, y HP).
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

#include <string>

class ConfigTournamentRecord {
public:
    int Id = 0;
    std::string Name;
    float RateStage1 = 0.f;
    engine::Vector2 PercentStage2{0.f, 0.f};
    engine::Vector2 PercentStage3{0.f, 0.f};

    float GetPercentDMG(int numStage, float playerPercentDmg) const {
        if (numStage < 0) return 0.f;
        float v = playerPercentDmg;
        if (numStage >= 1) v += PercentStage2.x;
        if (numStage >= 2) v += PercentStage3.x;
        return v;
    }
    float GetPercentHP(int numStage, float playerPercentHp) const {
        if (numStage < 0) return 0.f;
        float v = playerPercentHp;
        if (numStage >= 1) v += PercentStage2.y;
        if (numStage >= 2) v += PercentStage3.y;
        return v;
    }

    static const engine::FieldTable<ConfigTournamentRecord>& Fields();
};
