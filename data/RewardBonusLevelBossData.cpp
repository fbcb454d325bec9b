/*
 * Lists the kind, amount and weight stored for one bonus entry.
 */
#include "data/RewardBonusLevelBossData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<RewardBonusLevelBossData>& RewardBonusLevelBossData::Fields() {
    // percentGet is stored as given; nothing here makes the weights of a draw add up to 100.
    static const engine::FieldTable<RewardBonusLevelBossData> t{DX_FIELD(RewardBonusLevelBossData, rewardType),
                                                                DX_FIELD(RewardBonusLevelBossData, amountReward),
                                                                DX_FIELD(RewardBonusLevelBossData, percentGet)};
    return t;
}
