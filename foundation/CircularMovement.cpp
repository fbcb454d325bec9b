/*
 * Each frame while switched on, places the object at the current angle and only then advances it,
 * so movement begins at the stored angle.
 */
#include "foundation/CircularMovement.h"

#include "engine/core/Time.h"

#include <cmath>

void CircularMovement::Update() {
    if (!beginMove) return;
    // Read every frame, so the path follows a moving centre; without one it runs round the world
    // origin.
    const engine::Vector3 c = rotationCenter ? rotationCenter->position() : engine::Vector3(0.f);
    posX = c.x + std::cos(angle) * rotationRadius;
    posY = c.y + std::sin(angle) * rotationRadius;
    transform()->set_position({posX, posY, 0.f});
    angle += engine::Time::deltaTime() * angularSpeed;
    if (angle >= 360.f) angle = 0.f;
}
