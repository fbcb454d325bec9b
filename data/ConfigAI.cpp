/*
 * Provides the field table of the computer opponent's profiles: key name and rows.
 */
#include "data/ConfigAI.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigAI>& ConfigAI::Fields() {
    static const engine::FieldTable<ConfigAI> t{DX_FIELD(ConfigAI, primaryKeyName), DX_FIELD(ConfigAI, records)};
    return t;
}
