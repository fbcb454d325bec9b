/*
 * Returns a static empty name, since a reference to a local would dangle.
 */
#include "foundation/KivBaseAnimator.h"

namespace KivFramework {

const std::string& KivBaseAnimator::currentAnimName() const {
    static const std::string none;
    return none;
}

}  // namespace KivFramework
