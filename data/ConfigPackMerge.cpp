/*
 * Builds a field list of the inherited key name and records on first use, then returns that same
 * object.
 */
#include "data/ConfigPackMerge.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigPackMerge>& ConfigPackMerge::Fields() {
    static const engine::FieldTable<ConfigPackMerge> t{DX_FIELD(ConfigPackMerge, primaryKeyName),
                                                       DX_FIELD(ConfigPackMerge, records)};
    return t;
}
