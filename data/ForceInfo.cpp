/*
 * Lists the stored fields of a force; currentForceTime is among them, so elapsed time is part of
 * the data too.
 */
#include "data/ForceInfo.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ForceInfo>& ForceInfo::Fields() {
    static const engine::FieldTable<ForceInfo> t{
        DX_FIELD(ForceInfo, mode),    DX_FIELD(ForceInfo, force),    DX_FIELD(ForceInfo, beginTime),
        DX_FIELD(ForceInfo, endTime), DX_FIELD(ForceInfo, friction), DX_FIELD(ForceInfo, currentForceTime),
    };
    return t;
}
