/*
 * Turns pairs of points into angles, rotates vectors by degrees and projects points onto axes and
 * lines. The two-point degree functions scale the radian ones, and both projections pass their
 * direction through Normalized unless the caller says it already has unit length. No state is kept
 * between calls.
 */
#include "foundation/VectorExtensions.h"

#include "engine/core/Random.h"

#include <cmath>

namespace KivFramework {

float VectorExtensions::GetAngleInRadian(const engine::Vector2& a, const engine::Vector2& b) {
    // The result lies in -pi to pi; from (1,1) to (1,3) it is atan2(2, 0), a quarter turn. Two
    // equal points give no error but an angle of zero or pi, by the signs of the zeros.
    return std::atan2(b.y - a.y, b.x - a.x);
}

float VectorExtensions::GetAngleInRadian(const engine::Vector3& a, const engine::Vector3& b) {
    return std::atan2(b.y - a.y, b.x - a.x);
}

float VectorExtensions::GetAngleInDegree(const engine::Vector2& a, const engine::Vector2& b) {
    return GetAngleInRadian(a, b) * engine::math::Rad2Deg;
}

float VectorExtensions::GetAngleInDegree(const engine::Vector3& a, const engine::Vector3& b) {
    return GetAngleInRadian(a, b) * engine::math::Rad2Deg;
}

float VectorExtensions::GetAngleInDegree(const engine::Vector3& a) {
    return std::atan2(a.y, a.x) * engine::math::Rad2Deg;
}

engine::Vector2 VectorExtensions::Rotate(const engine::Vector2& v, float angle) {
    // Degrees to radians, kept in double until the final cast; (1,0) turned by 90 gives (0,1).
    const double rad = angle * 0.017453292;
    const double s = std::sin(rad);
    const double c = std::cos(rad);
    return {static_cast<float>(c * v.x - s * v.y), static_cast<float>(s * v.x + c * v.y)};
}

engine::Vector3 VectorExtensions::Rotate(const engine::Vector3& v, float angle) {
    return engine::math::AngleAxis(angle, engine::Vector3(0.f, 0.f, -1.f)) * v;
}

bool VectorExtensions::IsValid(const engine::Vector2& value) {
    return std::isfinite(value.x) && std::isfinite(value.y);
}

bool VectorExtensions::IsValid(const engine::Vector3& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

engine::Vector3 VectorExtensions::Normalized(const engine::Vector3& v) {
    const float len = glm::length(v);
    // The length test avoids dividing by zero, and a NaN length fails it too and gives zero.
    return len > 1e-5f ? v / len : engine::Vector3(0.f);
}

engine::Vector3 VectorExtensions::NearestPointOnAxis(engine::Vector3 axisDirection,
                                                     const engine::Vector3& point, bool isNormalized) {
    // A zero axis stays zero, so the result is then the origin. The flag must be true only for
    // unit vectors: axis (2,0,0) and point (3,4,0) give (3,0,0), but (12,0,0) if the axis is
    // passed as normalized.
    if (!isNormalized) axisDirection = Normalized(axisDirection);
    return axisDirection * glm::dot(point, axisDirection);
}

engine::Vector3 VectorExtensions::NearestPointOnLine(engine::Vector3 lineDirection,
                                                     const engine::Vector3& point,
                                                     const engine::Vector3& pointOnLine, bool isNormalized) {
    if (!isNormalized) lineDirection = Normalized(lineDirection);
    return pointOnLine + lineDirection * glm::dot(point - pointOnLine, lineDirection);
}

}  // namespace KivFramework
