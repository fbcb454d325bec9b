/*
 * Sizes the rectangle to the part of the texture shown: 256 x 128 with uv size 0.5 x 1 gives 128 x
 * 128.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

void RawImage::SetNativeSize() {
    Texture* t = texture.get();
    RectTransform* rt = rectTransform();
    if (!t || !rt) return;
    // With equal anchors the parent's size drops out, so sizeDelta is the whole size.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta(Vector2(std::round(static_cast<float>(t->width) * uvRect.width),
                              std::round(static_cast<float>(t->height) * uvRect.height)));
}

}  // namespace engine
