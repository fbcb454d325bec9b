#pragma once
// One pooled object of a fighter: its id, the template to copy and how many copies to pre-create.
#include "data/AssetHandle.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"

class IntPoolData {
public:
    int id = 0;
    PrefabHandle template_;  // stored as "template"
    int num = 1;

    static const engine::FieldTable<IntPoolData>& Fields() {
        static const engine::FieldTable<IntPoolData> t{
            DX_FIELD(IntPoolData, id),
            DataField<IntPoolData>("template", &IntPoolData::template_),
            DX_FIELD(IntPoolData, num),
        };
        return t;
    }
};
