/*
 * Lists the box's local position, rotation and size as the stored fields of a melee hit shape.
 */
#include "data/HitColliderInfo.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<HitColliderInfo>& HitColliderInfo::Fields() {
    static const engine::FieldTable<HitColliderInfo> t{
        DX_FIELD(HitColliderInfo, localPos), DX_FIELD(HitColliderInfo, localRot), DX_FIELD(HitColliderInfo, size)};
    return t;
}
