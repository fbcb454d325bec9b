/*
 * Holds the shots and effects that belong to one combo hit window, as two independent lists that
 * are both empty by default.
 */
#pragma once
// What a combo hit window fires: projectiles and effects.
#include "data/EffectData.h"
#include "data/ProjectileData.h"

#include <vector>

class ComboFireData {
public:
    std::vector<ProjectileData> projectiles;
    std::vector<EffectData> fx;

    static const engine::FieldTable<ComboFireData>& Fields() {
        static const engine::FieldTable<ComboFireData> t{DX_FIELD(ComboFireData, projectiles),
                                                         DX_FIELD(ComboFireData, fx)};
        return t;
    }
};
