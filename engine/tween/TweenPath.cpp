/*
 * Measures the curve once in the constructor and stores a table of cumulative lengths. Evaluate
 * turns a fraction of the total length into a table position, finds the piece around it and hands
 * the interpolated parameter to SegmentPoint.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::clamp(resolution, 1, 1000)) {
    // A shorter path has no segment to measure; samples_ stays empty and Evaluate returns before
    // reading it.
    if (points_.size() < 2) return;
    // A straight segment is exact in one piece, so resolution_ only matters for curves.
    const int pieces = type_ == PathType::Linear ? 1 : resolution_;
    samples_.reserve((points_.size() - 1) * static_cast<size_t>(pieces) + 1);
    samples_.push_back({0.f, 0, 0.f});
    Vector3 prev = points_[0];
    float total = 0.f;
    for (size_t s = 0; s + 1 < points_.size(); ++s)
        for (int k = 1; k <= pieces; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(pieces);
            const Vector3 p = SegmentPoint(s, t);
            total += glm::length(p - prev);
            samples_.push_back({total, s, t});
            prev = p;
        }
    length_ = total;
}

Vector3 TweenPath::SegmentPoint(size_t s, float t) const {
    const Vector3& p1 = points_[s];
    const Vector3& p2 = points_[s + 1];
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
    // The end tangents mirror the neighbouring point, so the curve starts and ends on its points.
    const Vector3 p0 = s > 0 ? points_[s - 1] : p1 + (p1 - p2);
    const Vector3 p3 = s + 2 < points_.size() ? points_[s + 2] : p2 + (p2 - p1);
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

Vector3 TweenPath::Evaluate(float u) const {
    if (points_.empty()) return Vector3(0.f);
    // The negated test also sends a NaN fraction to the first point.
    if (points_.size() < 2 || !(u > 0.f)) return points_.front();
    if (u >= 1.f || length_ <= 0.f) return u >= 1.f ? points_.back() : points_.front();
    const float want = u * length_;
    // Finds the first sample at or past the wanted length. On one straight segment of length 10, u
    // = 0.25 wants 2.5, which falls between samples 0 and 10 and gives f = 0.25.
    auto it = std::lower_bound(samples_.begin(), samples_.end(), want,
                               [](const Sample& s, float v) { return s.length < v; });
    if (it == samples_.begin()) return points_.front();
    if (it == samples_.end()) return points_.back();
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    const float span = b.length - a.length;
    const float f = span > 0.f ? (want - a.length) / span : 0.f;
    // Within one piece the curve parameter moves almost linearly with the length.
    const float ta = a.segment == b.segment ? a.t : 0.f;
    // If the previous sample closes the segment before, its t is 1 there; that same point is t = 0
    // in b's segment, so ta starts from 0.
    return SegmentPoint(b.segment, ta + (b.t - ta) * f);
}

}  // namespace engine
