/*
 * Startup reads the current value through the getter and prepares what Apply needs: a table of
 * offsets, a resolved end or a measured path. Apply then only computes a position from the eased
 * progress and writes it through the setter. Startup has to come first, since it fills the state
 * Apply reads.
 */
#include "engine/tween/TweenValues.h"

#include <algorithm>

namespace engine::tweenvalues {
namespace {

constexpr int kMaxShakePoints = 4096;

Vector3 Snap(Vector3 v) {
    return Vector3(static_cast<float>(math::RoundToInt(v.x)), static_cast<float>(math::RoundToInt(v.y)),
                   static_cast<float>(math::RoundToInt(v.z)));
}

Vector3 RandomUnit() {
    const Vector3 v = Random::insideUnitSphere();
    const float len = glm::length(v);
    return len > 1e-4f ? v / len : Vector3(0.f, 0.f, 1.f);
}

}  // namespace

void ShakeValue::Startup(bool) {
    start_ = get_ ? get_() : Vector3(0.f);
    const float shakes = std::isfinite(duration_) ? static_cast<float>(vibrato_) * duration_ : 0.f;
    // At least 2 keeps one real hit between the zero offsets at both ends. Vibrato 10 over 0.5
    // seconds gives n = 5: six offsets, hits at 1 to 4, the first faded to 0.8.
    const int n = std::clamp(static_cast<int>(shakes), 2, kMaxShakePoints);
    const float spread = std::clamp(randomness_, 0.f, 180.f);
    // Without z strength a 3D direction would lose its z part and shorten hits at random, so
    // directions are drawn in the xy plane.
    const bool planar = strength_.z == 0.f;
    offsets_.assign(static_cast<size_t>(n) + 1, Vector3(0.f));
    // Each hit swings back across the start, bent off the straight line by up to `randomness` degrees.
    float angle = Random::Range(0.f, 360.f);
    Vector3 dir(0.f);
    const float bend = 2.f * std::sin(spread * 0.5f * math::Deg2Rad);
    for (int i = 1; i < n; ++i) {
        if (planar) {
            if (i > 1) angle += 180.f + Random::Range(-spread, spread);
            const float rad = angle * math::Deg2Rad;
            dir = Vector3(std::cos(rad), std::sin(rad), 0.f);
        } else {
            const Vector3 r = RandomUnit();
            // With bend 0 each hit exactly reverses the last. The tiny z term keeps the sum from
            // being zero when r * bend cancels -dir, which normalize cannot handle.
            dir = i == 1 ? r : glm::normalize(-dir + r * bend + Vector3(0.f, 0.f, 1e-6f));
        }
        const float fade = fadeOut_ ? 1.f - static_cast<float>(i) / static_cast<float>(n) : 1.f;
        offsets_[static_cast<size_t>(i)] = dir * strength_ * fade;
    }
}

void ShakeValue::Apply(float eased, int) {
    if (!set_ || offsets_.size() < 2) return;
    const float n = static_cast<float>(offsets_.size() - 1);
    const float x = std::clamp(eased, 0.f, 1.f) * n;
    // At progress 1, x equals n; capping the index keeps i + 1 in range and gives f = 1, the final
    // zero offset.
    const size_t i = std::min(static_cast<size_t>(x), offsets_.size() - 2);
    const float f = x - static_cast<float>(i);
    Vector3 v = start_ + offsets_[i] + (offsets_[i + 1] - offsets_[i]) * f;
    set_(snapping_ ? Snap(v) : v);
}

void JumpValue::Startup(bool relative) {
    start_ = get_ ? get_() : Vector3(0.f);
    end_ = relative ? start_ + endIn_ : endIn_;
}

void JumpValue::Apply(float eased, int increments) {
    if (!set_) return;
    const Vector3 change = end_ - start_;
    const float k = eased + static_cast<float>(increments);
    Vector3 v = (increments == 0 && eased == 1.f) ? end_ : start_ + change * k;
    const float hops = std::clamp(eased, 0.f, 1.f) * static_cast<float>(jumps_);
    const float f = hops - std::floor(hops);
    // A parabola that is 0 at both ends of a hop and power_ at its middle: with 2 jumps, progress
    // 0.25 gives f = 0.5 and the full height.
    v.y += power_ * 4.f * f * (1.f - f);
    set_(snapping_ ? Snap(v) : v);
}

void PathValue::Startup(bool relative) {
    const Vector3 start = get_ ? get_() : Vector3(0.f);
    std::vector<Vector3> pts;
    pts.reserve(waypoints_.size() + 1);
    pts.push_back(start);
    // Relative way points all count from the start, not from the point before them.
    for (const Vector3& w : waypoints_) pts.push_back(relative ? start + w : w);
    path_ = TweenPath(std::move(pts), type_, resolution_);
}

void PathValue::Apply(float eased, int) {
    if (set_) set_(path_.Evaluate(eased));
}

}  // namespace engine::tweenvalues
