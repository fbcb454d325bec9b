/*
 * Provides the field table of the fusion cinematics, made of the key name and rows inherited from
 * DxDataTable.
 */
#include "data/ConfigAnimationMerge.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigAnimationMerge>& ConfigAnimationMerge::Fields() {
    static const engine::FieldTable<ConfigAnimationMerge> t{DX_FIELD(ConfigAnimationMerge, primaryKeyName),
                                                            DX_FIELD(ConfigAnimationMerge, records)};
    return t;
}
