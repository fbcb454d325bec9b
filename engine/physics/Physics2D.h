#pragma once
// 2D queries over the enabled colliders (Box2D 2.4.1 underneath):
//  - Raycast: the closest hit along the ray. A ray that starts inside a collider reports that
//    collider at the origin (distance 0); a zero direction, or a length that is not above 0, is
//    a miss.
//  - OverlapBoxAll: every collider an oriented box overlaps, each with a contact point (z 0).
// Layers are filtered with a 32-bit mask of object layers. Each query first moves the bodies of
// the colliders whose layer it can see to their objects' poses, so placement by game code is
// always seen. Nothing is simulated: gravity is a setting that the game's own movers read.
#include "engine/math/Math.h"
#include "engine/physics/Collider2D.h"

#include <cstdint>
#include <vector>

class b2World;

namespace engine {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{0.f};
    Vector2 normal{0.f};
    float distance = 0.f;
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

struct OverlapHit2D {
    Collider2D* collider = nullptr;
    Vector3 point{0.f};
};

class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    static Vector2 gravity();
    static void SetGravity(Vector2 g);

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask = kAllLayers);
    // Clears `out` and fills it; returns the count. Angle in degrees.
    static int OverlapBoxAll(Vector2 center, Vector2 size, float angleDeg, uint32_t layerMask,
                             std::vector<OverlapHit2D>& out);

    // Queries run so far (tests, benchmarks).
    static uint64_t queryCount();

    // Internal: the world and the collider list.
    static b2World& World();
    static void Add(Collider2D* c);
    static void Remove(Collider2D* c);
};

}  // namespace engine
