#pragma once
// Opponent upgrade levels ("DataTable/ConfigUpgradeLevel"), keyed by fighter id.
#include "data/ConfigUpgradeLevelRecord.h"
#include "data/DxDataTable.h"

class ConfigUpgradeLevel : public DxDataTable<ConfigUpgradeLevelRecord> {
public:
    ConfigUpgradeLevel() : DxDataTable("id") {}

    static const engine::FieldTable<ConfigUpgradeLevel>& Fields();
};
