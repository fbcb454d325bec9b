/*
 * Provides the field table of the daily reward; without a keyed base, only the two cycles are
 * listed.
 */
#include "data/ConfigDailyReward.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigDailyReward>& ConfigDailyReward::Fields() {
    static const engine::FieldTable<ConfigDailyReward> t{DX_FIELD(ConfigDailyReward, configNormal),
                                                         DX_FIELD(ConfigDailyReward, configNoel)};
    return t;
}
