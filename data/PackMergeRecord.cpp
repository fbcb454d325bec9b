/*
 * Lists the stored fields of a hub pack for the JSON code.
 */
#include "data/PackMergeRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

// rewards holds RewardInfor records, which have a field table of their own, so changes to their
// layout belong there.
const engine::FieldTable<PackMergeRecord>& PackMergeRecord::Fields() {
    using R = PackMergeRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, id),        DX_FIELD(R, namePack),
                                         DX_FIELD(R, spritePack), DX_FIELD(R, rewards),
                                         DX_FIELD(R, numberAds), DX_FIELD(R, percentShow),
                                         DX_FIELD(R, isShowMostPopular), DX_FIELD(R, isShowDiscount)};
    return t;
}
