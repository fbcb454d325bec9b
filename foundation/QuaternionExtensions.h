#pragma once
#include "engine/math/Math.h"

namespace KivFramework::ExtensionMethods {

class QuaternionExtensions {
public:
    // No component is NaN or infinite.
    static bool IsValid(const engine::Quaternion& value);
};

}  // namespace KivFramework::ExtensionMethods
