/*
 * Holds a list of skills as a loadable asset; deriving from engine::ScriptableObject lets
 * Resources keep it as an engine::Object and DataAssets::Load cast it back.
 */
#pragma once
// A boss's extra normal skills ("ConfigCustomNormalSkillBoss/<level_data>"), read by combat.
#include "data/DataField.h"
#include "data/SpecialAtkData.h"
#include "engine/resources/Resources.h"

#include <vector>

class CustomNormalSkillBoss : public engine::ScriptableObject {
public:
    std::vector<SpecialAtkData> listNormalSkillAdded;

    static const engine::FieldTable<CustomNormalSkillBoss>& Fields() {
        static const engine::FieldTable<CustomNormalSkillBoss> t{
            DX_FIELD(CustomNormalSkillBoss, listNormalSkillAdded)};
        return t;
    }
};
