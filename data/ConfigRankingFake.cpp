/*
 * Hands out one static field list with the two inherited members, so callers share a reference and
 * not copies.
 */
#include "data/ConfigRankingFake.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigRankingFake>& ConfigRankingFake::Fields() {
    static const engine::FieldTable<ConfigRankingFake> t{DX_FIELD(ConfigRankingFake, primaryKeyName),
                                                         DX_FIELD(ConfigRankingFake, records)};
    return t;
}
