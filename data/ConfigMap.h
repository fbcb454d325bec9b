#pragma once
// The battle maps ("DataTable/ConfigMap"), read by position.
#include "data/ConfigMapItem.h"
#include "data/DxDataTable.h"

class ConfigMap : public DxDataTable<ConfigMapItem> {
public:
    ConfigMap() : DxDataTable("id") {}

    static const engine::FieldTable<ConfigMap>& Fields();
};
