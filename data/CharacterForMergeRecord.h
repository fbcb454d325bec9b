#pragma once
// A hub hero card: its hero, how it unlocks, how it shows in the hub, and the price of each other
// card as its partner (entry b is card b).
#include "data/AssetHandle.h"
#include "data/ConfigUnlockHeroB.h"
#include "data/CurrencyType.h"
#include "engine/core/JsonFwd.h"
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

    static const engine::FieldTable<CharacterForMergeRecord>& Fields();
};
