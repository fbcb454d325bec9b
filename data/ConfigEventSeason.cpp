/*
 * Exposes the inherited key name and records through one static field list that later calls reuse.
 */
#include "data/ConfigEventSeason.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigEventSeason>& ConfigEventSeason::Fields() {
    static const engine::FieldTable<ConfigEventSeason> t{DX_FIELD(ConfigEventSeason, primaryKeyName),
                                                         DX_FIELD(ConfigEventSeason, records)};
    return t;
}
