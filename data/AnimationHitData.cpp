/*
 * Builds the field table of a combo step once, on first use, and returns the same table to later
 * callers.
 */
#include "data/AnimationHitData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<AnimationHitData>& AnimationHitData::Fields() {
    using R = AnimationHitData;
    static const engine::FieldTable<R> t{
        DX_FIELD(R, animeName),  DX_FIELD(R, forceInfo),   DX_FIELD(R, hitEvent),
        DX_FIELD(R, delayToReturnStateIdle), DX_FIELD(R, soundIndex), DX_FIELD(R, inforGetHit),
        DX_FIELD(R, inforSlowMotion),
    };
    return t;
}
