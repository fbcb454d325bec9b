#pragma once
// The shape of a melee hit window: local position, rotation (Euler degrees) and size of the box.
#include "data/DataField.h"
#include "engine/math/Math.h"

class HitColliderInfo {
public:
    engine::Vector3 localPos{0.f};
    engine::Vector3 localRot{0.f};
    engine::Vector2 size{0.f, 0.f};

    static const engine::FieldTable<HitColliderInfo>& Fields() {
        static const engine::FieldTable<HitColliderInfo> t{
            DX_FIELD(HitColliderInfo, localPos), DX_FIELD(HitColliderInfo, localRot), DX_FIELD(HitColliderInfo, size)};
        return t;
    }
};
