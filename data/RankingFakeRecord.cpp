/*
 * Lists the four stored numbers of a generated ranking player.
 */
#include "data/RankingFakeRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

// indexFlag and indexName are stored as plain integers; nothing here checks them against the lists
// they index.
const engine::FieldTable<RankingFakeRecord>& RankingFakeRecord::Fields() {
    static const engine::FieldTable<RankingFakeRecord> t{DX_FIELD(RankingFakeRecord, id),
                                                         DX_FIELD(RankingFakeRecord, indexFlag),
                                                         DX_FIELD(RankingFakeRecord, indexName),
                                                         DX_FIELD(RankingFakeRecord, numberWin)};
    return t;
}
