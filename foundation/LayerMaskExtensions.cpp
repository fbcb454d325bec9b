/*
 * Turns a bit number into a one-bit mask: 3 gives 8, -1 gives bit 31.
 */
#include "foundation/LayerMaskExtensions.h"

namespace KivFramework::ExtensionMethods {

int32_t LayerMaskExtensions::GetRaycastValue(int32_t mask) {
    const uint32_t shift = static_cast<uint32_t>(mask) & 31u;
    return static_cast<int32_t>(1u << shift);
}

}  // namespace KivFramework::ExtensionMethods
