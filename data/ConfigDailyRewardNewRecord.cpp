/*
 * Provides the field table of a day record with three rewards, built on first use and shared after
 * that.
 */
#include "data/ConfigDailyRewardNewRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigDailyRewardNewRecord>& ConfigDailyRewardNewRecord::Fields() {
    using R = ConfigDailyRewardNewRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, day), DX_FIELD(R, rewardOne), DX_FIELD(R, rewardTwo),
                                         DX_FIELD(R, rewardThree)};
    return t;
}
