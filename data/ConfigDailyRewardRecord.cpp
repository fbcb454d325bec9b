/*
 * Provides the field table of one login day. Each reward is followed by its skin name, and the
 * extra reward has the same pair as the three regular ones.
 */
#include "data/ConfigDailyRewardRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigDailyRewardRecord>& ConfigDailyRewardRecord::Fields() {
    using R = ConfigDailyRewardRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, id),          DX_FIELD(R, RewardOne),   DX_FIELD(R, NameSkinOne),
                                         DX_FIELD(R, RewardTwo),   DX_FIELD(R, NameSkinTwo), DX_FIELD(R, RewardThree),
                                         DX_FIELD(R, NameSkinThree), DX_FIELD(R, RewardExtra), DX_FIELD(R, NameSkinExtra)};
    return t;
}
