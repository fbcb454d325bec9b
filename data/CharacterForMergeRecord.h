#pragma once
// A hub hero card: its hero, how it unlocks, how it shows in the hub, and the price of each other
// card as its partner (entry b is card b).
#include "data/AssetHandle.h"
#include "data/ConfigUnlockHeroB.h"
#include "data/CurrencyType.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

class CharacterForMergeRecord {
public:
    std::string nameCharacter;
    int id = 0;  // the card number, equal to the card's position
    int indexHero = 0;
    CurrencyType priceType = CurrencyType::Invalid;
    int amountUnlock = 0;
    std::string animationAtMainMenu;
    std::string animationIdleAtMainMenu;
    std::vector<int> listIndexSkin;
    std::vector<int> listindexSkinOld;
    engine::Vector3 positionInMergeItem{0.f};
    AudioClipHandle soundInMainMenu;
    std::vector<ConfigUnlockHeroB> listUnlockHeroB;

    static const engine::FieldTable<CharacterForMergeRecord>& Fields() {
        using R = CharacterForMergeRecord;
        static const engine::FieldTable<R> t{
            DX_FIELD(R, nameCharacter),       DX_FIELD(R, id),                    DX_FIELD(R, indexHero),
            DX_FIELD(R, priceType),           DX_FIELD(R, amountUnlock),          DX_FIELD(R, animationAtMainMenu),
            DX_FIELD(R, animationIdleAtMainMenu), DX_FIELD(R, listIndexSkin),     DX_FIELD(R, listindexSkinOld),
            DX_FIELD(R, positionInMergeItem), DX_FIELD(R, soundInMainMenu),       DX_FIELD(R, listUnlockHeroB),
        };
        return t;
    }
};
