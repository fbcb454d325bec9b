#pragma once
// A daily pack paid for with rewarded adverts.
#include "data/DataField.h"
#include "data/RewardInfor.h"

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

    static const engine::FieldTable<DailyPackRecord>& Fields() {
        using R = DailyPackRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, id),        DX_FIELD(R, namePack),  DX_FIELD(R, rewards),
                                             DX_FIELD(R, numberAdsOrigin), DX_FIELD(R, numberAds),
                                             DX_FIELD(R, hasShowDiscont), DX_FIELD(R, textDiscount)};
        return t;
    }
};
