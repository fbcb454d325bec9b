#pragma once
// The promoted packs ("DataTable/PromotePackConfig"), read by position.
#include "data/DxDataTable.h"
#include "data/PackRecord.h"

class PackConfig : public DxDataTable<PackRecord> {
public:
    PackConfig() : DxDataTable("id") {}

    static const engine::FieldTable<PackConfig>& Fields();
};
