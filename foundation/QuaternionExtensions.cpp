/*
 * Tests a quaternion component by component, so a single NaN or infinity makes it invalid.
 */
#include "foundation/QuaternionExtensions.h"

#include <cmath>

namespace KivFramework::ExtensionMethods {

bool QuaternionExtensions::IsValid(const engine::Quaternion& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) &&
           std::isfinite(value.w);
}

}  // namespace KivFramework::ExtensionMethods
