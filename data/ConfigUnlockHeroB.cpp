/*
 * Declares the price fields; a priceType number outside CurrencyType's range keeps Invalid and is
 * reported as a warning.
 */
#include "data/ConfigUnlockHeroB.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigUnlockHeroB>& ConfigUnlockHeroB::Fields() {
    static const engine::FieldTable<ConfigUnlockHeroB> t{DX_FIELD(ConfigUnlockHeroB, priceType),
                                                         DX_FIELD(ConfigUnlockHeroB, amountUnlock)};
    return t;
}
