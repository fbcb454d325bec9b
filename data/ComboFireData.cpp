/*
 * Lists what a combo hit window fires, its projectiles and its effects, as a field table.
 */
#include "data/ComboFireData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ComboFireData>& ComboFireData::Fields() {
    static const engine::FieldTable<ComboFireData> t{DX_FIELD(ComboFireData, projectiles),
                                                     DX_FIELD(ComboFireData, fx)};
    return t;
}
