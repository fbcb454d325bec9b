#pragma once
// One reward of a pack. typeReward is one of "Cash", "Skin", "BoosterHp", "BoosterCash",
// "BoosterDMG", "Character"; for "Skin" and "Character" indexCharacterIfSkin is the fighter id; for
// "Cash" amountReward is the cash, for "Skin" the skin index.
#include "engine/core/JsonFwd.h"

#include <string>

class RewardInfor {
public:
    std::string typeReward;
    int indexCharacterIfSkin = 0;
    int amountReward = 0;

    static bool IsKnownType(const std::string& type) {
        return type == "Cash" || type == "Skin" || type == "BoosterHp" || type == "BoosterCash" ||
               type == "BoosterDMG" || type == "Character";
    }

    static const engine::FieldTable<RewardInfor>& Fields();
};
