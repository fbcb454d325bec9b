/*
 * Moves one transform towards another along an arc around the world origin, covering a share of
 * the remaining way per frame, then deactivates its own object.
 */
#include "foundation/MoveInUI.h"

#include "engine/core/Time.h"

#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace {

// Spherical interpolation of positions as vectors: direction and length each interpolated.
engine::Vector3 Slerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    const float la = glm::length(a), lb = glm::length(b);
    // A vector of almost no length has no direction to turn, so a straight blend is used.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const engine::Vector3 da = a / la, db = b / lb;
    const float dot = glm::clamp(glm::dot(da, db), -1.f, 1.f);
    const float angle = std::acos(dot);
    engine::Vector3 dir;
    // Nearly parallel directions would make the division by the sine below unstable.
    if (angle < 1e-4f) {
        dir = glm::normalize(da + (db - da) * t);
    } else {
        const float s = std::sin(angle);
        dir = da * (std::sin((1.f - t) * angle) / s) + db * (std::sin(t * angle) / s);
    }
    // Halfway between lengths 10 and 20 the result is 15 long.
    return dir * (la + (lb - la) * t);
}

}  // namespace

void MoveInUI::OnCloned(const engine::CloneMap& map) {
    rectTransform.Remap(map);
    rectTransformTarget.Remap(map);
    rectTransformStart.Remap(map);
}

void MoveInUI::OnEnable() { rectTransformStart = rectTransform; }

void MoveInUI::Update() {
    engine::Transform* moving = rectTransform.get();
    const engine::Transform* target = rectTransformTarget.get();
    if (!moving || !target) return;
    // With speedMove 1 and a 0.02 s frame, 2% of the remaining way is covered, so the motion slows
    // near the target.
    moving->set_position(Slerp(moving->position(), target->position(), speedMove * engine::Time::deltaTime()));
    if (std::fabs(moving->position().y - target->position().y) <= 0.3f) gameObject()->SetActive(false);
}
