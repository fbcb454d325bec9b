/*
 * Builds, on first use, the one shared field table that binds animName and startTime for the JSON
 * code.
 */
#include "combat/AnimationTimeData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<AnimationTimeData>& AnimationTimeData::Fields() {
    static const engine::FieldTable<AnimationTimeData> t{DX_FIELD(AnimationTimeData, animName),
                                                         DX_FIELD(AnimationTimeData, startTime)};
    return t;
}
