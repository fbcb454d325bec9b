#pragma once
// The bosses ("DataTable/ConfigCustomBoss"), keyed by fighter id, and the order in which the
// periodic boss levels present them.
#include "data/CustomBossInfor.h"
#include "data/DxDataTable.h"

#include <vector>

class ConfigCustomBoss : public DxDataTable<CustomBossInfor> {
public:
    std::vector<int> sortShowBoss;
    int indexSortBossStart = 0;

    ConfigCustomBoss() : DxDataTable("id") {}

    static const engine::FieldTable<ConfigCustomBoss>& Fields();
};
