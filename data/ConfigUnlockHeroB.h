#pragma once
// The price of unlocking one card as the partner of another.
#include "data/CurrencyType.h"
#include "data/DataField.h"

class ConfigUnlockHeroB {
public:
    CurrencyType priceType = CurrencyType::Invalid;
    int amountUnlock = 0;

    static const engine::FieldTable<ConfigUnlockHeroB>& Fields() {
        static const engine::FieldTable<ConfigUnlockHeroB> t{DX_FIELD(ConfigUnlockHeroB, priceType),
                                                             DX_FIELD(ConfigUnlockHeroB, amountUnlock)};
        return t;
    }
};
