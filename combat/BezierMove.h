/*
 * Stateless helpers that turn a curve parameter and control points into a position.
 */
#pragma once
// Points on Bezier curves in the battle plane (z 0).
#include "engine/math/Math.h"

class BezierMove {
public:
    static engine::Vector3 CalculateQuadraticBezier03Point(float t, engine::Vector2 p0, engine::Vector2 p1,
                                                           engine::Vector2 p2);
    // The curve meets p0 and p3; p1 and p2 only pull it towards them.
    static engine::Vector3 CalculateQuadraticBezier04Point(float t, engine::Vector2 p0, engine::Vector2 p1,
                                                           engine::Vector2 p2, engine::Vector2 p3);
};
