#pragma once
#include <cstdint>

namespace KivFramework::ExtensionMethods {

class LayerMaskExtensions {
public:
    // 1 shifted left by the mask's value. As in the engine's scripting language the shift count
    // is taken modulo 32, so no value is undefined.
    static int32_t GetRaycastValue(int32_t mask);
};

}  // namespace KivFramework::ExtensionMethods
