#pragma once
// One seedable generator with the engine's range semantics.
#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    // [min, max) for integers; min when max <= min.
    static int Range(int min, int max);
    // [min, max] for floats (either order).
    static float Range(float min, float max);
    // [0, 1] inclusive.
    static float value();
    static glm::vec2 insideUnitCircle();
    static glm::vec3 insideUnitSphere();
    static uint32_t NextUInt();
};

namespace math {
// Halves go to the even neighbour, in single precision, as the engine rounds.
inline int RoundToInt(float v) { return static_cast<int>(std::lrintf(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.17549435e-38f * 8.f);
}
constexpr float Deg2Rad = 0.0174532924f;
constexpr float Rad2Deg = 57.29578f;
}  // namespace math

}  // namespace engine
