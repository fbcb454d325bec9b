#pragma once
// The fake ranking ("DataTable/ConfigRankingFake"), keyed by id.
#include "data/DxDataTable.h"
#include "data/RankingFakeRecord.h"

class ConfigRankingFake : public DxDataTable<RankingFakeRecord> {
public:
    ConfigRankingFake() : DxDataTable("id") {}

    static const engine::FieldTable<ConfigRankingFake>& Fields();
};
