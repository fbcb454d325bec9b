#pragma once
// Boss-event upgrade ranges by event-match count ("DataTable/ConfigBossEvent"), keyed by NumberFrom.
#include "data/ConfigBossEventRecord.h"
#include "data/DxDataTable.h"

class ConfigBossEvent : public DxDataTable<ConfigBossEventRecord> {
public:
    ConfigBossEvent() : DxDataTable("NumberFrom") {}

    static const engine::FieldTable<ConfigBossEvent>& Fields();
};
