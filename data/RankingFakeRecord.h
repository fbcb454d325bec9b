#pragma once
// One generated player of the fake ranking (loaded, read by nothing).
#include "engine/core/JsonFwd.h"

class RankingFakeRecord {
public:
    int id = 0;
    int indexFlag = 0;
    int indexName = 0;
    int numberWin = 0;

    static const engine::FieldTable<RankingFakeRecord>& Fields();
};
