#pragma once
// The hub's hero-card groups ("DataTable/ConfigGroupCharacterMain"), keyed by group id 0..n-1.
#include "data/DxDataTable.h"
#include "data/GroupCharacterMainRecord.h"

class ConfigGroupCharacterMain : public DxDataTable<GroupCharacterMainRecord> {
public:
    int levelShowRandom = 10;
    int levelShowRandomNewRule = 15;

    ConfigGroupCharacterMain() : DxDataTable("id") {}

    static const engine::FieldTable<ConfigGroupCharacterMain>& Fields();
};
