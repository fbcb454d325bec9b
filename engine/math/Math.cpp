/*
 * Recovers Euler angles from a quaternion, treating an X turn near 90 degrees either way
 * separately.
 */
#include "engine/math/Math.h"

namespace engine::math {

Vector3 ToEuler(const Quaternion& q) {
    // Inverse of qy * qx * qz.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    float sinX = 2.f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = sinX > 1.f ? 1.f : (sinX < -1.f ? -1.f : sinX);
    float ex, ey, ez;
    ex = std::asin(sinX);
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    } else {
        // Here Y and Z turn about the same axis, so Y takes the whole turn.
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0.f;
    }
    auto wrap = [](float deg) {
        float v = std::fmod(deg, 360.f);
        if (v < 0) v += 360.f;
        if (v >= 359.9999f) v = 0.f;
        return v;
    };
    return {wrap(glm::degrees(ex)), wrap(glm::degrees(ey)), wrap(glm::degrees(ez))};
}

}  // namespace engine::math
