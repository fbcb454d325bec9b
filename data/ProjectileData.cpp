/*
 * Lists the stored fields of a spawned skill object, leaving out tempTemplate, which is filled
 * only for a battle.
 */
#include "data/ProjectileData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ProjectileData>& ProjectileData::Fields() {
    // template is a C++ keyword, so the member is template_ and its stored name is given by hand.
    static const engine::FieldTable<ProjectileData> t{
        DataField<ProjectileData>("template", &ProjectileData::template_),
        DX_FIELD(ProjectileData, templatePath),
        DX_FIELD(ProjectileData, timeCreate),
        DX_FIELD(ProjectileData, offset),
    };
    return t;
}
