/*
 * Holds one pack as plain data; a default-built pack has no rewards, costs zero adverts and has
 * its flags off.
 */
#pragma once
// A promoted hero pack paid for with rewarded adverts.
#include "data/RewardInfor.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

class PackRecord {
public:
    // The record's key: PackConfig passes "id" to its table base.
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

    static const engine::FieldTable<PackRecord>& Fields();
};
