/*
 * Builds the table's field list once, on the first call, from two members inherited from
 * DxDataTable, and shares it by reference.
 */
#include "data/ConfigEventChristmasEndless.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigEventChristmasEndless>& ConfigEventChristmasEndless::Fields() {
    static const engine::FieldTable<ConfigEventChristmasEndless> t{
        DX_FIELD(ConfigEventChristmasEndless, primaryKeyName), DX_FIELD(ConfigEventChristmasEndless, records)};
    return t;
}
