#pragma once
// A one-time or continuous force with friction and a time window (knock-back, lunge, jump).
#include "data/FighterForceMode.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

#include <algorithm>

class ForceInfo {
public:
    FighterForceMode mode = FighterForceMode::OneTime;
    engine::Vector2 force{0.f, 0.f};
    float beginTime = 0.f;
    float endTime = 9999.f;
    float friction = 0.f;
    float currentForceTime = 0.f;  // elapsed time while applied

    ForceInfo() = default;
    ForceInfo(FighterForceMode m, engine::Vector2 f, float fr, float begin, float end)
        : mode(m), force(f), beginTime(std::max(begin, 0.f)), endTime(end), friction(fr) {}

    // A fresh record with the same settings and no elapsed time.
    ForceInfo Clone() const { return ForceInfo(mode, force, friction, beginTime, endTime); }
    bool IsActivated() const { return currentForceTime >= beginTime; }

    // The velocity this record gives after `deltaTime` more seconds. OneTime delivers its y once
    // and lets x fall linearly by `friction` per second to zero (never past it) until endTime;
    // Continuous gives `force` inside [beginTime, endTime].
    engine::Vector2 UseForce(float deltaTime) {
        currentForceTime += deltaTime;
        if (currentForceTime < beginTime) return {0.f, 0.f};
        if (mode == FighterForceMode::Continuous)
            return currentForceTime <= endTime ? force : engine::Vector2(0.f, 0.f);
        const float y = force.y;
        force.y = 0.f;
        float x = 0.f;
        if (currentForceTime <= endTime) {
            x = force.x - (currentForceTime - beginTime) * friction;
            if ((friction > 0.f && x < 0.f) || (friction < 0.f && x > 0.f)) x = 0.f;
        }
        return {x, y};
    }

    static const engine::FieldTable<ForceInfo>& Fields();
};
