/*
 * Provides the field table of the boss-event ranges, both entries being members inherited from the
 * keyed table.
 */
#include "data/ConfigBossEvent.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigBossEvent>& ConfigBossEvent::Fields() {
    static const engine::FieldTable<ConfigBossEvent> t{DX_FIELD(ConfigBossEvent, primaryKeyName),
                                                       DX_FIELD(ConfigBossEvent, records)};
    return t;
}
