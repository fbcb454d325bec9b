#pragma once
// A cash offer: cash granted for rewarded adverts.
#include "engine/core/JsonFwd.h"

#include <string>

class CashOfferRecord {
public:
    int id = 0;
    std::string namePack;
    int numberCash = 0;
    int numberAds = 0;
    bool showDiscount = false;

    static const engine::FieldTable<CashOfferRecord>& Fields();
};
