#pragma once
// One seedable generator with the engine's range semantics. Main thread only.
#include "engine/math/Math.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // [min, max) for integers; (max, min] when max < min; min when they are equal.
    static int Range(int min, int max);
    // [min, max] for floats, both ends included (either order).
    static float Range(float min, float max);
    // [0, 1] inclusive.
    static float value();
    // Inside or on the unit circle / sphere.
    static glm::vec2 insideUnitCircle();
    static glm::vec3 insideUnitSphere();
    static uint32_t NextUInt();

    // The generator's whole state, to save and restore a sequence.
    struct State {
        uint32_t s[4];
        bool operator==(const State&) const = default;
    };
    static State state();
    static void set_state(const State& st);
};

}  // namespace engine
