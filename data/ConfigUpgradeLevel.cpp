/*
 * Stores the table as its key field name plus its records, both members inherited from the
 * DxDataTable base.
 */
#include "data/ConfigUpgradeLevel.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigUpgradeLevel>& ConfigUpgradeLevel::Fields() {
    static const engine::FieldTable<ConfigUpgradeLevel> t{DX_FIELD(ConfigUpgradeLevel, primaryKeyName),
                                                          DX_FIELD(ConfigUpgradeLevel, records)};
    return t;
}
