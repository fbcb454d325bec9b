#pragma once
// The season event's steps ("DataTable/ConfigBattlePass") in ascending order, keyed by id; the last
// step's QuantityCandy is the season's token maximum.
#include "data/ConfigEventSeasonRecord.h"
#include "data/DxDataTable.h"

class ConfigEventSeason : public DxDataTable<ConfigEventSeasonRecord> {
public:
    ConfigEventSeason() : DxDataTable("id") {}

    static const engine::FieldTable<ConfigEventSeason>& Fields();
};
