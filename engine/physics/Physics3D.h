#pragma once
// The 3D scenery the 2D battle can see: a registry of named axis-aligned boxes and a ray cast that
// returns every box it crosses. Nothing else of 3D physics exists; a stage without boxes finds none.
#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RaycastHit3D {
    std::string_view name;  // the box's name, valid while the box is registered
    Vector3 point{0.f};
    float distance = 0.f;
};

class Physics3D {
public:
    // A box by centre and size; returns its id (never 0).
    static uint32_t AddBox(std::string name, Vector3 center, Vector3 size);
    static void RemoveBox(uint32_t id);
    static void Clear();
    static size_t BoxCount();
    // Every box the ray from `origin` along `direction` meets within `length`, nearest first, with
    // the entry point (the origin when it starts inside). Clears `out`; returns the count.
    static int RaycastAll(Vector3 origin, Vector3 direction, float length, std::vector<RaycastHit3D>& out);
};

}  // namespace engine
