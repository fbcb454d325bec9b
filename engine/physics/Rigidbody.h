#pragma once
// A tiny 3D rigid body: velocity from impulses and forces, gravity, and the object's position
// integrated at every fixed step (semi-implicit Euler). No collisions: the game only needs a thrown
// object's path.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 3 };

class Rigidbody : public Behaviour {
    ENGINE_COMPONENT(Rigidbody)

    Vector3 velocity{0.f};
    float mass = 1.f;
    bool useGravity = true;
    // Moved by code only: forces and gravity do nothing.
    bool isKinematic = false;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void FixedUpdate() override;

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

private:
    Vector3 pendingAcceleration_{0.f};  // from Force/Acceleration, applied over the next step
};

}  // namespace engine
