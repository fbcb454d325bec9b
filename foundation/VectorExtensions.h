#pragma once
// Small 2D angle and projection maths on vectors.
#include "engine/math/Math.h"

namespace KivFramework {

class VectorExtensions {
public:
    // atan2(b.y - a.y, b.x - a.x); z is ignored.
    static float GetAngleInRadian(const engine::Vector2& a, const engine::Vector2& b);
    static float GetAngleInRadian(const engine::Vector3& a, const engine::Vector3& b);
    static float GetAngleInDegree(const engine::Vector2& a, const engine::Vector2& b);
    static float GetAngleInDegree(const engine::Vector3& a, const engine::Vector3& b);
    // The direction of `a` from the x axis.
    static float GetAngleInDegree(const engine::Vector3& a);

    // Counter-clockwise by `angle` degrees.
    static engine::Vector2 Rotate(const engine::Vector2& v, float angle);
    // About the back axis (0, 0, -1), so clockwise in the x-y plane seen from the front.
    static engine::Vector3 Rotate(const engine::Vector3& v, float angle);

    // No component is NaN or infinite.
    static bool IsValid(const engine::Vector2& value);
    static bool IsValid(const engine::Vector3& value);

    // Projection of `point` on the axis through the origin.
    static engine::Vector3 NearestPointOnAxis(engine::Vector3 axisDirection, const engine::Vector3& point,
                                              bool isNormalized = false);
    static engine::Vector3 NearestPointOnLine(engine::Vector3 lineDirection, const engine::Vector3& point,
                                              const engine::Vector3& pointOnLine, bool isNormalized = false);

    static engine::Vector2 XZ(const engine::Vector3& v) { return {v.x, v.z}; }
    static engine::Vector2 YZ(const engine::Vector3& v) { return {v.y, v.z}; }

    // The engine's normalise: a vector shorter than 1e-5 becomes zero.
    static engine::Vector3 Normalized(const engine::Vector3& v);
};

}  // namespace KivFramework
