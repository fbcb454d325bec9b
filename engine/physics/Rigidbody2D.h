#pragma once
// A small 2D rigid body: velocity and spin from forces, gravity (the 2D physics setting times
// gravityScale), and the object's position and z rotation integrated at every fixed step. No
// collisions: thrown-off objects only fly. Kinematic bodies are moved by code only.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Behaviour {
    ENGINE_COMPONENT(Rigidbody2D)

    Vector2 velocity{0.f};
    // Degrees per second about z.
    float angularVelocity = 0.f;
    float mass = 1.f;
    float gravityScale = 1.f;
    bool isKinematic = false;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void FixedUpdate() override;

private:
    Vector2 pendingAcceleration_{0.f};
};

}  // namespace engine
