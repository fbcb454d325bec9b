#pragma once
// A promoted hero pack paid for with rewarded adverts.
#include "data/DataField.h"
#include "data/RewardInfor.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

class PackRecord {
public:
    int id = 0;
    std::string namePack;
    std::string contentPack;
    bool isComsuable = false;
    bool hasCashInPack = false;
    std::vector<RewardInfor> rewards;
    int numberAds = 0;
    float percentShow = 0.f;
    engine::Vector2 sizePoup{0.f, 0.f};
    bool isShowMostPopular = false;
    bool isShowDiscount = false;

    static const engine::FieldTable<PackRecord>& Fields() {
        using R = PackRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, id),          DX_FIELD(R, namePack),    DX_FIELD(R, contentPack),
                                             DX_FIELD(R, isComsuable), DX_FIELD(R, hasCashInPack), DX_FIELD(R, rewards),
                                             DX_FIELD(R, numberAds),   DX_FIELD(R, percentShow), DX_FIELD(R, sizePoup),
                                             DX_FIELD(R, isShowMostPopular), DX_FIELD(R, isShowDiscount)};
        return t;
    }
};
