/*
 * Holds one item of the chain as plain data, with its stored fields listed by Fields().
 */
#pragma once
// One item of the Christmas reward chain: pictures, reward and price.
#include "data/AssetHandle.h"
#include "data/BoosterType.h"
#include "data/CurrencyType.h"
#include "data/RewardType.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class EventChristmasEndlessRecord {
public:
    int id = 0;
    SpriteHandle spriteBackground;
    SpriteHandle spriteCharacter;
    RewardType rewardType = RewardType::None;
    // Defaults to HP while rewardType defaults to None, so a fresh record already names a booster
    // but no reward.
    BoosterType boosterType = BoosterType::HP;
    int amountReward = 0;
    CurrencyType priceType = CurrencyType::Invalid;
    int amountPrice = 0;

    static const engine::FieldTable<EventChristmasEndlessRecord>& Fields();
};
