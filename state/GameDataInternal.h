#pragma once
// Helpers shared by the sources of GameData: checked list access and arithmetic that cannot wrap.
#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"

#include <climits>
#include <cstddef>
#include <vector>

namespace gamedata_detail {

// a + b, held at the ends of int's range.
inline int SatAdd(int a, long long b) {
    const long long r = static_cast<long long>(a) + b;
    if (r > INT_MAX) return INT_MAX;
    if (r < INT_MIN) return INT_MIN;
    return static_cast<int>(r);
}

template <typename T>
bool InRange(const std::vector<T>& list, long long index) {
    return index >= 0 && static_cast<unsigned long long>(index) < list.size();
}

// The entry, or `fallback` outside the list.
template <typename T>
T At(const std::vector<T>& list, long long index, T fallback) {
    return InRange(list, index) ? static_cast<T>(list[static_cast<size_t>(index)]) : fallback;
}

// The fighter's record in the working fighter table, or nullptr.
inline const ConfigFighterRecord* FighterRecord(int id) {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    return table ? table->GetRecord(id) : nullptr;
}

}  // namespace gamedata_detail
