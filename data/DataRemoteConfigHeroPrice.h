#pragma once
// The JSON shape of the remote value "unlock_hero_price": three arrays paired by position, the
// fighter id, its unlock kind ("ads", "cash" or "free") and its price. A missing array is empty.
#include "engine/core/JsonFwd.h"

#include <string>
#include <vector>

struct DataRemoteConfigHeroPrice {
    std::vector<int> id;
    std::vector<std::string> unlock_type;
    std::vector<int> price;

    static const engine::FieldTable<DataRemoteConfigHeroPrice>& Fields();
};
