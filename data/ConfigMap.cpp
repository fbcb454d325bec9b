/*
 * Returns one static field list covering the inherited key name and records.
 */
#include "data/ConfigMap.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigMap>& ConfigMap::Fields() {
    static const engine::FieldTable<ConfigMap> t{DX_FIELD(ConfigMap, primaryKeyName), DX_FIELD(ConfigMap, records)};
    return t;
}
