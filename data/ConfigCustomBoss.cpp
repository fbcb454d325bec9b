/*
 * Provides the field table of the bosses: the keyed rows together with the presentation order and
 * its start index.
 */
#include "data/ConfigCustomBoss.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigCustomBoss>& ConfigCustomBoss::Fields() {
    static const engine::FieldTable<ConfigCustomBoss> t{
        DX_FIELD(ConfigCustomBoss, primaryKeyName), DX_FIELD(ConfigCustomBoss, records),
        DX_FIELD(ConfigCustomBoss, sortShowBoss), DX_FIELD(ConfigCustomBoss, indexSortBossStart)};
    return t;
}
