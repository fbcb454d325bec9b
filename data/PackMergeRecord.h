#pragma once
// A hero pack of the hub, paid for with rewarded adverts.
#include "data/AssetHandle.h"
#include "data/RewardInfor.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

class PackMergeRecord {
public:
    int id = 0;
    std::string namePack;
    SpriteHandle spritePack;
    std::vector<RewardInfor> rewards;
    int numberAds = 0;
    float percentShow = 0.f;
    bool isShowMostPopular = false;
    bool isShowDiscount = false;

    static const engine::FieldTable<PackMergeRecord>& Fields();
};
