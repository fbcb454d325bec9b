#pragma once
// The price of unlocking one card as the partner of another.
#include "data/CurrencyType.h"
#include "engine/core/JsonFwd.h"

class ConfigUnlockHeroB {
public:
    CurrencyType priceType = CurrencyType::Invalid;
    int amountUnlock = 0;

    static const engine::FieldTable<ConfigUnlockHeroB>& Fields();
};
