/*
 * Lists the stored fields of a promoted pack for the JSON code.
 */
#include "data/PackRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

// The spellings isComsuable and sizePoup must match the members, since each entry takes its member
// by name.
const engine::FieldTable<PackRecord>& PackRecord::Fields() {
    using R = PackRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, id),          DX_FIELD(R, namePack),    DX_FIELD(R, contentPack),
                                         DX_FIELD(R, isComsuable), DX_FIELD(R, hasCashInPack), DX_FIELD(R, rewards),
                                         DX_FIELD(R, numberAds),   DX_FIELD(R, percentShow), DX_FIELD(R, sizePoup),
                                         DX_FIELD(R, isShowMostPopular), DX_FIELD(R, isShowDiscount)};
    return t;
}
