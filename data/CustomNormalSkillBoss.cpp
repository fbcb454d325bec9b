/*
 * Declares the asset's single stored field, the list of skills added to a boss.
 */
#include "data/CustomNormalSkillBoss.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<CustomNormalSkillBoss>& CustomNormalSkillBoss::Fields() {
    static const engine::FieldTable<CustomNormalSkillBoss> t{
        DX_FIELD(CustomNormalSkillBoss, listNormalSkillAdded)};
    return t;
}
