#pragma once
// A cash offer: cash granted for rewarded adverts.
#include "data/DataField.h"

#include <string>

class CashOfferRecord {
public:
    int id = 0;
    std::string namePack;
    int numberCash = 0;
    int numberAds = 0;
    bool showDiscount = false;

    static const engine::FieldTable<CashOfferRecord>& Fields() {
        using R = CashOfferRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, id), DX_FIELD(R, namePack), DX_FIELD(R, numberCash),
                                             DX_FIELD(R, numberAds), DX_FIELD(R, showDiscount)};
        return t;
    }
};
