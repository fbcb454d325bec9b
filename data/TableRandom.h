#pragma once
// The shuffle the tables draw with: for i from 0 to n - 2, swap element i with one drawn from
// [i, n) by the engine's generator. Lists of 0 or 1 element stay as they are.
#include "engine/core/Random.h"

#include <utility>
#include <vector>

class TableRandom {
public:
    template <typename X>
    static void Shuffle(std::vector<X>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i + 1 < n; ++i) {
            int j = engine::Random::Range(i, n);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};
