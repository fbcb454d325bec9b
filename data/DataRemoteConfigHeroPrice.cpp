/*
 * Ties the JSON names id, unlock_type and price to their arrays in a table built on the first call
 * and reused afterwards.
 */
#include "data/DataRemoteConfigHeroPrice.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<DataRemoteConfigHeroPrice>& DataRemoteConfigHeroPrice::Fields() {
    using R = DataRemoteConfigHeroPrice;
    static const engine::FieldTable<R> t{engine::F("id", &R::id), engine::F("unlock_type", &R::unlock_type),
                                         engine::F("price", &R::price)};
    return t;
}
