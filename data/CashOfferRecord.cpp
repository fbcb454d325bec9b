/*
 * Lists a cash offer's members by name in a table that is built once and shared by later callers.
 */
#include "data/CashOfferRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<CashOfferRecord>& CashOfferRecord::Fields() {
    using R = CashOfferRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, id), DX_FIELD(R, namePack), DX_FIELD(R, numberCash),
                                         DX_FIELD(R, numberAds), DX_FIELD(R, showDiscount)};
    return t;
}
