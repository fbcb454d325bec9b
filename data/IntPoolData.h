#pragma once
// One pooled object of a fighter: its id, the template to copy and how many copies to pre-create.
#include "data/AssetHandle.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class IntPoolData {
public:
    int id = 0;
    PrefabHandle template_;  // stored as "template"
    int num = 1;

    static const engine::FieldTable<IntPoolData>& Fields();
};
