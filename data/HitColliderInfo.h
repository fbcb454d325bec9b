#pragma once
// The shape of a melee hit window: local position, rotation (Euler degrees) and size of the box.
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class HitColliderInfo {
public:
    engine::Vector3 localPos{0.f};
    engine::Vector3 localRot{0.f};
    engine::Vector2 size{0.f, 0.f};

    static const engine::FieldTable<HitColliderInfo>& Fields();
};
