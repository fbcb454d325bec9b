/*
 * Exposes a battle pass node's members by name, the free reward and the VIP reward as separate
 * groups of entries.
 */
#include "data/BattlePassNewInfor.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<BattlePassNewInfor>& BattlePassNewInfor::Fields() {
    using R = BattlePassNewInfor;
    // Initialised on the first call, then reused, so callers can keep the reference.
    static const engine::FieldTable<R> t{DX_FIELD(R, id),           DX_FIELD(R, numberToken),
                                         DX_FIELD(R, rewardTypeFree), DX_FIELD(R, amountRewardFree),
                                         DX_FIELD(R, indexImageCharacterFree), DX_FIELD(R, rewardTypeVip),
                                         DX_FIELD(R, amountRewardVip), DX_FIELD(R, indexImageCharacterVip)};
    return t;
}
