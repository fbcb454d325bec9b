/*
 * Moves and spins an object once per fixed step from its velocities, with forces gathered in
 * between and gravity taken from Physics2D at each step.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"

#include <cmath>

namespace engine {
namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (isKinematic || !Finite(force)) return;
    const float m = mass > 1e-6f ? mass : 1e-6f;
    if (mode == ForceMode2D::Impulse) velocity += force / m;
    else pendingAcceleration_ += force / m;
}

void Rigidbody2D::FixedUpdate() {
    if (isKinematic) {
        // Drops forces gathered before the body became kinematic, which would otherwise act once
        // it is dynamic again.
        pendingAcceleration_ = Vector2(0.f);
        return;
    }
    const float dt = Time::fixedDeltaTime();
    const Vector2 a = pendingAcceleration_ + Physics2D::gravity() * gravityScale;
    pendingAcceleration_ = Vector2(0.f);
    velocity += a * dt;
    if (!Finite(velocity)) velocity = Vector2(0.f);
    if (!std::isfinite(angularVelocity)) angularVelocity = 0.f;
    Transform* t = transform();
    // Moves in x and y only; the 0 keeps the object's depth.
    t->set_position(t->position() + Vector3(velocity * dt, 0.f));
    if (angularVelocity != 0.f) t->Rotate(Vector3(0.f, 0.f, angularVelocity * dt), true);
}

}  // namespace engine
