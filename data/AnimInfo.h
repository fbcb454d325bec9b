#pragma once
// One step of a data-driven skill: the owner's animation and what happens while it plays. Authored
// and read-only once loaded; the skill playing it keeps its own play state.
#include <string>
#include <vector>
#include "data/BoostSpeedAnimInfo.h"
#include "data/CombatTypeSkill.h"
#include "data/CombatValue.h"
#include "data/EffectValue.h"
#include "data/ForceInfo.h"
#include "data/ProjectileValue.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class AnimInfo {
public:
    std::string nameAnim;
    float moveSpeed = 0.f;
    CombatTypeSkill combatType = CombatTypeSkill::None;
    float delayAfterFinishAnimation = 0.f;
    ForceInfo forceInfo;
    float normalizedTimeForceEndAnim = 0.f;
    std::vector<BoostSpeedAnimInfo> boostSpeedAnimInfo;
    std::vector<CombatValue> listCombatValue;
    std::vector<ProjectileValue> listProjectitleValue;
    std::vector<EffectValue> listEffectValue;

    static const engine::FieldTable<AnimInfo>& Fields();
};
