#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::set_fillAmount(float v) { fillAmount_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

void Image::SetNativeSize() {
    Sprite* s = sprite.get();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // Sprites authored at another density draw larger or smaller on a canvas of 100 units.
    const float k = s->pixelsPerUnit > 0.f ? 100.f / s->pixelsPerUnit : 1.f;
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta(s->size() * k);
}

}  // namespace engine
