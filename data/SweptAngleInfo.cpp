/*
 * Describes a beam's sweep by its two angles, in a table built once and returned by reference.
 */
#include "data/SweptAngleInfo.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<SweptAngleInfo>& SweptAngleInfo::Fields() {
    static const engine::FieldTable<SweptAngleInfo> t{DX_FIELD(SweptAngleInfo, angleStart),
                                                      DX_FIELD(SweptAngleInfo, angleEnd)};
    return t;
}
