#pragma once
// A sprite on a canvas.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
    ENGINE_COMPONENT(Image)

    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Ref<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float v);  // clamped to [0, 1]

    // The rectangle takes the sprite's size (in pixels at 100 pixels per unit); no-op without sprite.
    void SetNativeSize() override;

private:
    float fillAmount_ = 1.f;
};

}  // namespace engine
