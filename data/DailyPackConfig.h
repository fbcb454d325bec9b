#pragma once
// The daily packs ("DataTable/DailyPackConfig"), keyed by id.
#include "data/DailyPackRecord.h"
#include "data/DxDataTable.h"

class DailyPackConfig : public DxDataTable<DailyPackRecord> {
public:
    DailyPackConfig() : DxDataTable("id") {}

    static const engine::FieldTable<DailyPackConfig>& Fields();
};
