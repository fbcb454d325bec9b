/*
 * Lists a draw's entries and its best-prize index. The index is stored unchecked, because the
 * getters handle one outside the list.
 */
#include "data/RewardBonusLevelBossInfor.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<RewardBonusLevelBossInfor>& RewardBonusLevelBossInfor::Fields() {
    static const engine::FieldTable<RewardBonusLevelBossInfor> t{
        DX_FIELD(RewardBonusLevelBossInfor, listRewardBonusData),
        DX_FIELD(RewardBonusLevelBossInfor, indexRewardBestPrize)};
    return t;
}
