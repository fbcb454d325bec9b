/*
 * Keeps a list of axis-aligned boxes and finds those a ray crosses by testing each box in turn,
 * then sorting the hits by distance. The list lives in one static state that an engine reset
 * empties.
 */
#include "engine/physics/Physics3D.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

struct Box {
    uint32_t id;
    std::string name;
    Vector3 min, max;
};

struct State {
    std::vector<Box> boxes;
    uint32_t next = 1;
};

State& S() {
    static State s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetListener([] { S().boxes.clear(); });
    }
    return s;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

uint32_t Physics3D::AddBox(std::string name, Vector3 center, Vector3 size) {
    State& s = S();
    // abs makes a negative size describe the same box and keeps min at or below max, which the
    // slab test relies on.
    const Vector3 half = glm::abs(size) * 0.5f;
    s.boxes.push_back(Box{s.next, std::move(name), center - half, center + half});
    return s.next++;
}

void Physics3D::RemoveBox(uint32_t id) {
    auto& b = S().boxes;
    std::erase_if(b, [id](const Box& x) { return x.id == id; });
}

void Physics3D::Clear() { S().boxes.clear(); }

size_t Physics3D::BoxCount() { return S().boxes.size(); }

int Physics3D::RaycastAll(Vector3 origin, Vector3 direction, float length, std::vector<RaycastHit3D>& out) {
    out.clear();
    const float dlen = glm::length(direction);
    if (!Finite(origin) || !Finite(direction) || !(dlen > 0.f) || !(length > 0.f) || !std::isfinite(length)) return 0;
    const Vector3 d = direction / dlen;
    // Each axis narrows the range tmin..tmax in which the ray is between the box's two faces. From
    // x 0 along +x, a box from 2 to 5 and a length of 3 give 2..3, a hit at 2.
    for (const Box& b : S().boxes) {
        // Slab test.
        float tmin = 0.f, tmax = length;
        bool hit = true;
        for (int k = 0; k < 3 && hit; ++k) {
            if (std::fabs(d[k]) < 1e-8f) {
                // Parallel to these faces, so there is no crossing to divide for: the ray must
                // already lie between them.
                if (origin[k] < b.min[k] || origin[k] > b.max[k]) hit = false;
                continue;
            }
            float t1 = (b.min[k] - origin[k]) / d[k], t2 = (b.max[k] - origin[k]) / d[k];
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) hit = false;
        }
        if (hit) out.push_back(RaycastHit3D{b.name, origin + d * tmin, tmin});
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit3D& a, const RaycastHit3D& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

}  // namespace engine
