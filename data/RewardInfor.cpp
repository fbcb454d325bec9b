/*
 * Lists the stored fields of a pack's reward entry.
 */
#include "data/RewardInfor.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

// indexCharacterIfSkin is listed for every kind of reward, whether or not typeReward is a skin.
const engine::FieldTable<RewardInfor>& RewardInfor::Fields() {
    static const engine::FieldTable<RewardInfor> t{DX_FIELD(RewardInfor, typeReward),
                                                   DX_FIELD(RewardInfor, indexCharacterIfSkin),
                                                   DX_FIELD(RewardInfor, amountReward)};
    return t;
}
