#pragma once
// One step of the season event: tokens needed (counted from the start) and its reward, and the
// rewarded adverts needed and their reward.
#include "data/DataField.h"
#include "data/RewardData.h"

#include <string>

class ConfigEventSeasonRecord {
public:
    int id = 0;
    int QuantityCandy = 0;
    RewardData RewardCandy;
    std::string NameSkinCandy;
    int QuantityAds = 0;
    RewardData RewardAds;
    std::string NameSkinAds;

    static const engine::FieldTable<ConfigEventSeasonRecord>& Fields() {
        using R = ConfigEventSeasonRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, id),          DX_FIELD(R, QuantityCandy), DX_FIELD(R, RewardCandy),
                                             DX_FIELD(R, NameSkinCandy), DX_FIELD(R, QuantityAds), DX_FIELD(R, RewardAds),
                                             DX_FIELD(R, NameSkinAds)};
        return t;
    }
};
