/*
 * Lists the stored fields of a scripted hit: which hit it is and when it happens.
 */
#include "data/HitTimeData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<HitTimeData>& HitTimeData::Fields() {
    static const engine::FieldTable<HitTimeData> t{DX_FIELD(HitTimeData, hitIndex),
                                                   DX_FIELD(HitTimeData, time)};
    return t;
}
