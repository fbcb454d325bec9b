#pragma once
// One generated player of the fake ranking (loaded, read by nothing).
#include "data/DataField.h"

class RankingFakeRecord {
public:
    int id = 0;
    int indexFlag = 0;
    int indexName = 0;
    int numberWin = 0;

    static const engine::FieldTable<RankingFakeRecord>& Fields() {
        static const engine::FieldTable<RankingFakeRecord> t{DX_FIELD(RankingFakeRecord, id),
                                                             DX_FIELD(RankingFakeRecord, indexFlag),
                                                             DX_FIELD(RankingFakeRecord, indexName),
                                                             DX_FIELD(RankingFakeRecord, numberWin)};
        return t;
    }
};
