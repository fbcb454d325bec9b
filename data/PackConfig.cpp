/*
 * Lists the table's key name and its records, both inherited from DxDataTable, as the stored
 * fields.
 */
#include "data/PackConfig.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<PackConfig>& PackConfig::Fields() {
    static const engine::FieldTable<PackConfig> t{DX_FIELD(PackConfig, primaryKeyName), DX_FIELD(PackConfig, records)};
    return t;
}
