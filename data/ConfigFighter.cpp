/*
 * Answers queries on the fighter records and derives shared statistics from them. Both random
 * draws start from GetListFighterId, so its filter decides who can be picked. UpdateGlobalStat
 * first completes each record and then folds the results into static members, which outlive a
 * single table; ResetGlobalStat restores their starting values.
 */
#include "data/ConfigFighter.h"

#include "data/TableRandom.h"
#include "engine/core/Random.h"

#include <algorithm>

bool ConfigFighter::HasIdCharacter(int idCharacter) const {
    for (const auto& r : records)
        if (r.id == idCharacter) return true;
    return false;
}

std::vector<int> ConfigFighter::GetListFighterId() const {
    std::vector<int> ids;
    for (const auto& r : records) {
        // Stops rather than skips: an eligible record placed after the first id above 25 is not
        // reached, so table order matters.
        if (r.id > 25) break;
        if (r.isBoss || !r.hasMerge) continue;
        if (r.price_type == CurrencyType::Invalid || r.price_type == CurrencyType::STORY ||
            r.price_type == CurrencyType::RANDOM_ADS)
            continue;
        ids.push_back(r.id);
    }
    return ids;
}

int ConfigFighter::GetRandomFighter() const {
    auto ids = GetListFighterId();
    // Range gets the list size as its upper bound, so an empty list has to leave before the draw.
    if (ids.empty()) return -1;
    return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

std::vector<int> ConfigFighter::GetRandomFighterList(int amount) const {
    auto ids = GetListFighterId();
    TableRandom::Shuffle(ids);
    // A negative amount becomes 0 before the unsigned cast, and a large one is capped at the list
    // size.
    const size_t keep = std::min(static_cast<size_t>(std::max(amount, 0)), ids.size());
    return std::vector<int>(ids.end() - static_cast<std::ptrdiff_t>(keep), ids.end());
}

void ConfigFighter::UpdateGlobalStat() {
    for (auto& r : records) {
        // Has to run before the folds below, which read the ConfigHp, ConfigDmg and ConfigMP it
        // fills.
        r.UpdateStat();
        r.UpdateUIInfo();
        MinHp = std::min(MinHp, r.ConfigHp);
        MaxHp = std::max(MaxHp, r.ConfigHp);
        MinDmg = std::min(MinDmg, r.ConfigDmg);
        MaxDmg = std::max(MaxDmg, r.ConfigDmg);
        MinKi = std::min(MinKi, r.ConfigMP);
        MaxKi = std::max(MaxKi, r.ConfigMP);
    }
    // The lowered minimum feeds the delta: HP from 100 to 300 gives 85 and (300 - 85) * 5 = 1075.
    // A second run scales the 85 again, to 72.
    MinHp = engine::math::RoundToInt(static_cast<float>(MinHp) * 0.85f);
    MinDmg = engine::math::RoundToInt(static_cast<float>(MinDmg) * 0.85f);
    DeltaHp = (MaxHp - MinHp) * 5;
    DeltaDmg = (MaxDmg - MinDmg) * 5;
    DeltaKi = MaxKi - MinKi + 50;
}

void ConfigFighter::SetFree() {
    for (auto& r : records) {
        // SortPriority keeps the value from the old price until UpdateUIInfo runs again.
        r.unlock_price = 0;
        r.price_type = CurrencyType::ZENIE;
    }
}

void ConfigFighter::UpdateNameSkin() {
    for (auto& r : records)
        for (size_t i = 0; i < r.skinItems.size(); ++i) r.skinItems[i].Name = r.name + "_" + std::to_string(i + 1);
}

void ConfigFighter::ResetGlobalStat() {
    // The minimum starts high and the maximum low so that the first record folded in replaces
    // both.
    MinHp = MinDmg = MinKi = 9999999;
    MaxHp = MaxDmg = MaxKi = -9999999;
    DeltaHp = DeltaDmg = DeltaKi = 0;
}

const engine::FieldTable<ConfigFighter>& ConfigFighter::Fields() {
    static const engine::FieldTable<ConfigFighter> t{
        DX_FIELD(ConfigFighter, primaryKeyName),
        DX_FIELD(ConfigFighter, records),
    };
    return t;
}
