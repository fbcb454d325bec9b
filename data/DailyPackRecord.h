#pragma once
// A daily pack paid for with rewarded adverts.
#include "data/RewardInfor.h"
#include "engine/core/JsonFwd.h"

#include <string>
#include <vector>

class DailyPackRecord {
public:
    int id = 0;
    std::string namePack;
    std::vector<RewardInfor> rewards;
    int numberAdsOrigin = 0;  // shown as the price before the discount
    int numberAds = 0;
    bool hasShowDiscont = false;
    std::string textDiscount;

    static const engine::FieldTable<DailyPackRecord>& Fields();
};
