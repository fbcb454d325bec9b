/*
 * Makes the pack table loadable by declaring its inherited key field name and record list as
 * stored fields.
 */
#include "data/DailyPackConfig.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<DailyPackConfig>& DailyPackConfig::Fields() {
    static const engine::FieldTable<DailyPackConfig> t{DX_FIELD(DailyPackConfig, primaryKeyName),
                                                       DX_FIELD(DailyPackConfig, records)};
    return t;
}
