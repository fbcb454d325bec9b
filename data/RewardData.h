#pragma once
// One reward: a kind and an amount (cash, a fighter id, a booster count, tokens...).
#include "data/RewardType.h"
#include "engine/core/JsonFwd.h"

#include <memory>

class RewardData {
public:
    RewardType type = RewardType::ZENIE;  // stored as "_Type"
    int amount = 0;                       // stored as "_Amount"

    RewardData() = default;
    explicit RewardData(RewardType t) : type(t) {}
    RewardData(RewardType t, int a) : type(t), amount(a) {}

    int CurrentAmount() const { return amount; }
    void SetCurrentAmount(int v) { amount = v; }
    int OriginAmount() const { return amount; }
    void SetOriginAmount(int v) { amount = v; }

    // A new record with the same kind and amount; readers that change an amount take one first.
    std::shared_ptr<RewardData> DuplicateData() const { return std::make_shared<RewardData>(type, amount); }

    bool operator==(const RewardData&) const = default;

    static const engine::FieldTable<RewardData>& Fields();
};
