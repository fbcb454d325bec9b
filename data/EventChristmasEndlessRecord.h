#pragma once
// One item of the Christmas reward chain: pictures, reward and price.
#include "data/AssetHandle.h"
#include "data/BoosterType.h"
#include "data/CurrencyType.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "data/RewardType.h"

class EventChristmasEndlessRecord {
public:
    int id = 0;
    SpriteHandle spriteBackground;
    SpriteHandle spriteCharacter;
    RewardType rewardType = RewardType::None;
    BoosterType boosterType = BoosterType::HP;
    int amountReward = 0;
    CurrencyType priceType = CurrencyType::Invalid;
    int amountPrice = 0;

    static const engine::FieldTable<EventChristmasEndlessRecord>& Fields() {
        using R = EventChristmasEndlessRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, id),         DX_FIELD(R, spriteBackground),
                                             DX_FIELD(R, spriteCharacter), DX_FIELD(R, rewardType),
                                             DX_FIELD(R, boosterType), DX_FIELD(R, amountReward),
                                             DX_FIELD(R, priceType),  DX_FIELD(R, amountPrice)};
        return t;
    }
};
