/*
 * Evaluates Bezier curves from their Bernstein weights.
 */
#include "combat/BezierMove.h"

engine::Vector3 BezierMove::CalculateQuadraticBezier03Point(float t, engine::Vector2 p0, engine::Vector2 p1,
                                                            engine::Vector2 p2) {
    const float u = 1.f - t;
    // At t 0.5 the weights are 0.25, 0.5 and 0.25.
    const engine::Vector2 p = u * u * p0 + 2.f * u * t * p1 + t * t * p2;
    return {p.x, p.y, 0.f};
}

engine::Vector3 BezierMove::CalculateQuadraticBezier04Point(float t, engine::Vector2 p0, engine::Vector2 p1,
                                                            engine::Vector2 p2, engine::Vector2 p3) {
    const float u = 1.f - t;
    // t is not clamped: 0 gives p0, 1 gives p3, and values outside that range run past the ends.
    const engine::Vector2 p = u * u * u * p0 + 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t * p3;
    return {p.x, p.y, 0.f};
}
