#pragma once
// A reward with the name of a skin. Made from an existing RewardData it keeps that very record, so a
// later change (StackAmount) shows through every holder; DuplicateData copies it.
#include "data/AssetHandle.h"
#include "data/RewardData.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>

class RewardDataSkin {
public:
    std::shared_ptr<RewardData> rewardData;  // stored as "_RewardData"
    std::string nameSkin;                    // stored as "_NameSkin"

    RewardDataSkin() = default;
    RewardDataSkin(RewardType type, int amount, std::string skin)
        : rewardData(std::make_shared<RewardData>(type, amount)), nameSkin(std::move(skin)) {}
    RewardDataSkin(std::shared_ptr<RewardData> data, std::string skin)
        : rewardData(std::move(data)), nameSkin(std::move(skin)) {}

    RewardDataSkin DuplicateData() const {
        RewardDataSkin copy;
        copy.rewardData = rewardData ? rewardData->DuplicateData() : nullptr;
        copy.nameSkin = nameSkin;
        return copy;
    }

    // RewardType::None / 0 when the record holds no reward.
    RewardType GetRewardType() const { return rewardData ? rewardData->type : RewardType::None; }
    int GetAmount() const { return rewardData ? rewardData->amount : 0; }

    void ChangeData(RewardType type, int amount) {
        if (!rewardData) rewardData = std::make_shared<RewardData>();
        rewardData->type = type;
        rewardData->amount = amount;
    }
    void StackAmount(int add) {
        if (!rewardData) rewardData = std::make_shared<RewardData>();
        rewardData->amount += add;
    }

    static const engine::FieldTable<RewardDataSkin>& Fields();
};
