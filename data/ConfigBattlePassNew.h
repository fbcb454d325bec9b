#pragma once
// The battle pass ("DataTable/ConfigBattlePassNew"): nodes in order, keyed by id, and the pictures
// of its character rewards.
#include "data/BattlePassNewInfor.h"
#include "data/DxDataTable.h"
#include "data/ImageCharacterBattlePassNew.h"

#include <vector>

class ConfigBattlePassNew : public DxDataTable<BattlePassNewInfor> {
public:
    std::vector<ImageCharacterBattlePassNew> imageCharacterBattlePassNews;

    ConfigBattlePassNew() : DxDataTable("id") {}

    // The first picture entry with that id, or nullptr.
    const ImageCharacterBattlePassNew* GetDataCharacter(int indexImageCharacter) const {
        for (const auto& e : imageCharacterBattlePassNews)
            if (e.id == indexImageCharacter) return &e;
        return nullptr;
    }
    // The node of a character reward: minus its id on the free track, its id on the VIP track
    // (checked in the same node after the free one), -1 when no node gives the character.
    int GetIndexRewardByIndexCharacter(int indexCharacter) const {
        for (const auto& n : records) {
            if (n.rewardTypeFree == RewardType::CHARACTER && n.amountRewardFree == indexCharacter) return -n.id;
            if (n.rewardTypeVip == RewardType::CHARACTER && n.amountRewardVip == indexCharacter) return n.id;
        }
        return -1;
    }
    // The sum of every node's cost: the pass's token maximum.
    int TotalToken() const {
        int sum = 0;
        for (const auto& n : records) sum += n.numberToken;
        return sum;
    }

    static const engine::FieldTable<ConfigBattlePassNew>& Fields();
};
