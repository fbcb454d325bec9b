#pragma once
// The hub's hero packs ("DataTable/ConfigPackMerge"), keyed by id.
#include "data/DxDataTable.h"
#include "data/PackMergeRecord.h"

class ConfigPackMerge : public DxDataTable<PackMergeRecord> {
public:
    ConfigPackMerge() : DxDataTable("id") {}

    static const engine::FieldTable<ConfigPackMerge>& Fields();
};
