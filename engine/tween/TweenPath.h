#pragma once
// A path through way points, walked at constant speed by arc length. Catmull-Rom curves pass
// through every point; each segment is measured with `resolution` straight pieces.
#include "engine/math/Math.h"

#include <vector>

namespace engine {

enum class PathType { Linear = 0, CatmullRom = 1 };

class TweenPath {
public:
    TweenPath() = default;
    // `points` includes the start. Fewer than two points give a path of length 0.
    TweenPath(std::vector<Vector3> points, PathType type, int resolution);

    // The point at fraction u (clamped to [0, 1]) of the length; 0 is the first point, 1 the last.
    Vector3 Evaluate(float u) const;
    float Length() const { return length_; }
    const std::vector<Vector3>& Points() const { return points_; }

private:
    Vector3 SegmentPoint(size_t segment, float t) const;

    std::vector<Vector3> points_;
    PathType type_ = PathType::CatmullRom;
    int resolution_ = 10;
    // Samples: cumulative length at each piece end, with the segment and curve parameter.
    struct Sample {
        float length;
        size_t segment;
        float t;
    };
    std::vector<Sample> samples_;
    float length_ = 0.f;
};

}  // namespace engine
