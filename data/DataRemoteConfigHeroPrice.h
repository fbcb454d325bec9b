#pragma once
// The JSON shape of the remote value "unlock_hero_price": three arrays paired by position, the
// fighter id, its unlock kind ("ads", "cash" or "free") and its price. A missing array is empty.
#include "engine/core/Json.h"

#include <string>
#include <vector>

struct DataRemoteConfigHeroPrice {
    std::vector<int> id;
    std::vector<std::string> unlock_type;
    std::vector<int> price;

    static const engine::FieldTable<DataRemoteConfigHeroPrice>& Fields() {
        using R = DataRemoteConfigHeroPrice;
        static const engine::FieldTable<R> t{engine::F("id", &R::id), engine::F("unlock_type", &R::unlock_type),
                                             engine::F("price", &R::price)};
        return t;
    }
};
