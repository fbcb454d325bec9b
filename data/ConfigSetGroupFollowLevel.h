#pragma once
// The card-group rules by story level ("DataTable/ConfigSetGroupFollowLevel" and
// "ConfigSetGroupFollowLevelNew_Android"), keyed by level.
#include "data/DxDataTable.h"
#include "data/GroupFollowLevelRecord.h"

class ConfigSetGroupFollowLevel : public DxDataTable<GroupFollowLevelRecord> {
public:
    int levelStartRandom = 0;

    ConfigSetGroupFollowLevel() : DxDataTable("level") {}

    static const engine::FieldTable<ConfigSetGroupFollowLevel>& Fields();
};
