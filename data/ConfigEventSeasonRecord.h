#pragma once
// One step of the season event: tokens needed (counted from the start) and its reward, and the
// rewarded adverts needed and their reward.
#include "data/RewardData.h"
#include "engine/core/JsonFwd.h"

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

    static const engine::FieldTable<ConfigEventSeasonRecord>& Fields();
};
