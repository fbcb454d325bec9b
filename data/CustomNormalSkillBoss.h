#pragma once
// A boss's extra normal skills ("ConfigCustomNormalSkillBoss/<level_data>"), read by combat.
#include "data/SpecialAtkData.h"
#include "engine/core/JsonFwd.h"
#include "engine/resources/Resources.h"

#include <vector>

class CustomNormalSkillBoss : public engine::ScriptableObject {
public:
    std::vector<SpecialAtkData> listNormalSkillAdded;

    static const engine::FieldTable<CustomNormalSkillBoss>& Fields();
};
