/*
 * Declares the stored fields of a pack; the JSON keys are the member names, so renaming a member
 * stops existing data from filling it.
 */
#include "data/DailyPackRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<DailyPackRecord>& DailyPackRecord::Fields() {
    using R = DailyPackRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, id),        DX_FIELD(R, namePack),  DX_FIELD(R, rewards),
                                         DX_FIELD(R, numberAdsOrigin), DX_FIELD(R, numberAds),
                                         DX_FIELD(R, hasShowDiscont), DX_FIELD(R, textDiscount)};
    return t;
}
