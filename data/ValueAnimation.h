#pragma once
// A timed animation of a projectile model: played `duration` seconds after the previous entry, with a new
// speed.

#include <string>
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class ValueAnimation {
public:
    std::string namAnim;
    float duration = 0.f;
    float moveSpeed = 0.f;

    static const engine::FieldTable<ValueAnimation>& Fields();
};
