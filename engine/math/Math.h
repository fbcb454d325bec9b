#pragma once
// Thin aliases over glm in the engine's vocabulary.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <climits>
#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

namespace math {
// Float to int for values already whole: NaN gives 0 and values past the int range clamp to it
// (a plain cast would be undefined there).
inline int ToIntClamped(float whole) {
    if (!(whole == whole)) return 0;
    if (whole >= 2147483648.f) return INT_MAX;
    if (whole < -2147483648.f) return INT_MIN;
    return static_cast<int>(whole);
}
// Halves go to the even neighbour, in single precision, as the engine rounds (2.5 -> 2, 3.5 -> 4).
inline int RoundToInt(float v) { return ToIntClamped(std::nearbyint(v)); }
inline float Round(float v) { return std::nearbyint(v); }
inline int FloorToInt(float v) { return ToIntClamped(std::floor(v)); }
inline int CeilToInt(float v) { return ToIntClamped(std::ceil(v)); }
inline float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.17549435e-38f * 8.f);
}
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
// Repeats t over [0, length): the engine's modulo for angles and loops.
inline float Repeat(float t, float length) {
    if (!(length > 0.f)) return 0.f;
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
constexpr float Deg2Rad = 0.0174532924f;
constexpr float Rad2Deg = 57.29578f;
constexpr float Epsilon = 1.401298e-45f;

// Rotation from Euler angles in degrees, applied Z, then X, then Y (the engine's order).
inline Quaternion Euler(const Vector3& deg) {
    const Vector3 r = glm::radians(deg);
    Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}
// Euler angles in degrees (0..360) for a rotation made by Euler().
Vector3 ToEuler(const Quaternion& q);
inline Quaternion AngleAxis(float deg, const Vector3& axis) {
    return glm::angleAxis(glm::radians(deg), glm::normalize(axis));
}
}  // namespace math

}  // namespace engine
