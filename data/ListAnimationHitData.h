/*
 * Wraps a vector of hit steps as a record of its own, with a field table built on first use.
 */
#pragma once
// One combo chain: its steps in order.
#include "data/AnimationHitData.h"

#include <vector>

class ListAnimationHitData {
public:
    std::vector<AnimationHitData> animationHitDatas;

    static const engine::FieldTable<ListAnimationHitData>& Fields() {
        static const engine::FieldTable<ListAnimationHitData> t{DX_FIELD(ListAnimationHitData, animationHitDatas)};
        return t;
    }
};
