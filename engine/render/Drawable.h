#pragma once
// A component the headless render target draws as a filled box: its world-space bounds and colour.
#include "engine/math/Math.h"

namespace engine {

class Drawable {
public:
    virtual ~Drawable() = default;
    // False when there is nothing to draw now.
    virtual bool GetDrawBox(Vector3& worldMin, Vector3& worldMax, Color& color) const = 0;
};

}  // namespace engine
