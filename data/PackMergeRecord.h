#pragma once
// A hero pack of the hub, paid for with rewarded adverts.
#include "data/AssetHandle.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "data/RewardInfor.h"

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

    static const engine::FieldTable<PackMergeRecord>& Fields() {
        using R = PackMergeRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, id),        DX_FIELD(R, namePack),
                                             DX_FIELD(R, spritePack), DX_FIELD(R, rewards),
                                             DX_FIELD(R, numberAds), DX_FIELD(R, percentShow),
                                             DX_FIELD(R, isShowMostPopular), DX_FIELD(R, isShowDiscount)};
        return t;
    }
};
