/*
 * Integrates velocity and position once per fixed step. AddForce either changes the velocity at
 * once or adds to a pending acceleration, which FixedUpdate consumes. Gravity is one static value
 * shared by the bodies and restored by an engine reset.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine {
namespace {

Vector3& G() {
    static Vector3 g{0.f, -9.81f, 0.f};
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetListener([] { G() = Vector3(0.f, -9.81f, 0.f); });
    }
    return g;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Vector3 Rigidbody::gravity() { return G(); }
void Rigidbody::SetGravity(const Vector3& g) {
    if (Finite(g)) G() = g;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic || !Finite(force)) return;
    // The floor avoids dividing by a zero or negative mass.
    const float m = mass > 1e-6f ? mass : 1e-6f;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ += force / m; break;
        case ForceMode::Acceleration: pendingAcceleration_ += force; break;
        case ForceMode::Impulse: velocity += force / m; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::FixedUpdate() {
    if (isKinematic) return;
    const float dt = Time::fixedDeltaTime();
    Vector3 a = pendingAcceleration_;
    pendingAcceleration_ = Vector3(0.f);
    if (useGravity) a += G();
    // Velocity goes first and the move uses the new value: from rest with gravity -9.81 and a step
    // of 0.02, y velocity becomes -0.1962 and the object drops 0.003924.
    velocity += a * dt;
    if (!Finite(velocity)) velocity = Vector3(0.f);
    Transform* t = transform();
    t->set_position(t->position() + velocity * dt);
}

}  // namespace engine
