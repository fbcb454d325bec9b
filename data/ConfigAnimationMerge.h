#pragma once
// The fusion cinematics ("DataTable/ConfigAnimationMerge"), keyed by id.
#include "data/AnimationMergeRecord.h"
#include "data/DxDataTable.h"

class ConfigAnimationMerge : public DxDataTable<AnimationMergeRecord> {
public:
    ConfigAnimationMerge() : DxDataTable("id") {}

    static const engine::FieldTable<ConfigAnimationMerge>& Fields();
};
