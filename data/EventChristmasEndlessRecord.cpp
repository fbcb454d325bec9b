/*
 * Lists the stored fields of one reward-chain item. The table is a function-local static, so it is
 * built on the first call and later calls return the same object.
 */
#include "data/EventChristmasEndlessRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<EventChristmasEndlessRecord>& EventChristmasEndlessRecord::Fields() {
    using R = EventChristmasEndlessRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, id),         DX_FIELD(R, spriteBackground),
                                         DX_FIELD(R, spriteCharacter), DX_FIELD(R, rewardType),
                                         DX_FIELD(R, boosterType), DX_FIELD(R, amountReward),
                                         DX_FIELD(R, priceType),  DX_FIELD(R, amountPrice)};
    return t;
}
