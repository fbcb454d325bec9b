#pragma once
// A timed re-attachment of a projectile to a named part of its owner (empty: detached).
#include <string>
#include "data/BulletHitType.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class ValueParent {
public:
    std::string nameObj;
    float duration = 0.f;
    BulletHitType bulletHitType = BulletHitType::One_Hit;
    bool isResetRotation = false;

    static const engine::FieldTable<ValueParent>& Fields();
};
