#pragma once
// The sweep of a beam: from and to an angle about z, in degrees.

#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class SweptAngleInfo {
public:
    float angleStart = 0.f;
    float angleEnd = 0.f;

    static const engine::FieldTable<SweptAngleInfo>& Fields();
};
