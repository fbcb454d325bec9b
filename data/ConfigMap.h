#pragma once
// The battle maps ("DataTable/ConfigMap"), read by position.
#include "data/ConfigMapItem.h"
#include "data/DxDataTable.h"

class ConfigMap : public DxDataTable<ConfigMapItem> {
public:
    ConfigMap() : DxDataTable("id") {}

    static const engine::FieldTable<ConfigMap>& Fields() {
        static const engine::FieldTable<ConfigMap> t{DX_FIELD(ConfigMap, primaryKeyName), DX_FIELD(ConfigMap, records)};
        return t;
    }
};
