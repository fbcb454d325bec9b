/*
 * Lists the stored fields of a hit description, with the victim's knock-back nested as a whole
 * ForceInfo.
 */
#include "data/HitData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<HitData>& HitData::Fields() {
    static const engine::FieldTable<HitData> t{
        DX_FIELD(HitData, hitIndex),  DX_FIELD(HitData, hitType),           DX_FIELD(HitData, hitForce),
        DX_FIELD(HitData, hitEffect), DX_FIELD(HitData, isChangeDirection),
    };
    return t;
}
