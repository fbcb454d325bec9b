#pragma once
// The JSON shape of the remote value "group_main": 1-based story levels in ascending order and the
// 1-based card group that applies from each, paired by position.
#include "engine/core/JsonFwd.h"

#include <vector>

struct DataGroupMain {
    std::vector<int> level;
    std::vector<int> group;

    static const engine::FieldTable<DataGroupMain>& Fields();
};
