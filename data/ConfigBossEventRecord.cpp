/*
 * Provides the field table of one boss-event range: the match counts it spans and the upgrade
 * limits it gives.
 */
#include "data/ConfigBossEventRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigBossEventRecord>& ConfigBossEventRecord::Fields() {
    using R = ConfigBossEventRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, NumberFrom), DX_FIELD(R, NumberTo),
                                         DX_FIELD(R, MinUpgradeLevel), DX_FIELD(R, MaxUpgradeLevel)};
    return t;
}
