/*
 * Lists the one stored field of a combo chain, its steps, for the JSON code.
 */
#include "data/ListAnimationHitData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ListAnimationHitData>& ListAnimationHitData::Fields() {
    static const engine::FieldTable<ListAnimationHitData> t{DX_FIELD(ListAnimationHitData, animationHitDatas)};
    return t;
}
