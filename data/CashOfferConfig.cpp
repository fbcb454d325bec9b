/*
 * Names the offer table's key name and its records; neither is declared in CashOfferConfig itself,
 * they are inherited.
 */
#include "data/CashOfferConfig.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<CashOfferConfig>& CashOfferConfig::Fields() {
    static const engine::FieldTable<CashOfferConfig> t{DX_FIELD(CashOfferConfig, primaryKeyName),
                                                       DX_FIELD(CashOfferConfig, records)};
    return t;
}
