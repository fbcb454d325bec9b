/*
 * Builds tweens from a getter, a setter, an end value and a duration, and binds each to the widget
 * it animates. A null widget returns an empty Tween before any lambda can capture it. Snapping
 * rounds the value written to the widget, so it is applied inside the setters. The X and Y
 * position tweens share AnchorAxis, which picks the coordinate by index.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Random.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// For example, 12.3 is written as 12 when `on` is true and stays 12.3 otherwise.
float Snap(float v, bool on) { return on ? static_cast<float>(math::RoundToInt(v)) : v; }
Vector2 Snap(Vector2 v, bool on) { return on ? Vector2(Snap(v.x, true), Snap(v.y, true)) : v; }

// Getters and setters capture the raw widget: the tween is bound to it, so they never run after it
// is destroyed.
Tween AnchorAxis(RectTransform* rect, int axis, float end, float duration, bool snapping) {
    if (!rect) return {};
    return Tween::To([rect, axis] { return rect->anchoredPosition()[axis]; },
                     [rect, axis, snapping](float v) {
                         // Reads the position afresh on each step and replaces one coordinate, so
                         // an X tween and a Y tween can run on the same rect without undoing each
                         // other.
                         Vector2 p = rect->anchoredPosition();
                         p[axis] = Snap(v, snapping);
                         rect->set_anchoredPosition(p);
                     },
                     end, duration)
        .SetTarget(rect);
}

}  // namespace

Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
    if (!group) return {};
    return Tween::To([group] { return group->alpha(); }, [group](float a) { group->set_alpha(a); }, endAlpha, duration)
        .SetTarget(group);
}

Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
    if (!graphic) return {};
    // Writes alpha alone, leaving red, green and blue to whatever else changes them.
    return Tween::To([graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, endAlpha,
                     duration)
        .SetTarget(graphic);
}

Tween DOColor(Graphic* graphic, Color endColor, float duration) {
    if (!graphic) return {};
    // Writes the whole colour, alpha included, so if it runs beside DOFade on the same graphic
    // both write alpha and the later write wins.
    return Tween::To([graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; }, endColor,
                     duration)
        .SetTarget(graphic);
}

Tween DOFillAmount(Image* image, float endFill, float duration) {
    if (!image) return {};
    return Tween::To([image] { return image->fillAmount(); }, [image](float v) { image->set_fillAmount(v); }, endFill,
                     duration)
        .SetTarget(image);
}

Tween DOAnchorPos(RectTransform* rect, Vector2 end, float duration, bool snapping) {
    if (!rect) return {};
    return Tween::To([rect] { return rect->anchoredPosition(); },
                     [rect, snapping](Vector2 v) { rect->set_anchoredPosition(Snap(v, snapping)); }, end, duration)
        .SetTarget(rect);
}
Tween DOAnchorPosX(RectTransform* rect, float end, float duration, bool snapping) {
    return AnchorAxis(rect, 0, end, duration, snapping);
}
Tween DOAnchorPosY(RectTransform* rect, float end, float duration, bool snapping) {
    return AnchorAxis(rect, 1, end, duration, snapping);
}

Tween DOSizeDelta(RectTransform* rect, Vector2 end, float duration, bool snapping) {
    if (!rect) return {};
    return Tween::To([rect] { return rect->sizeDelta(); },
                     [rect, snapping](Vector2 v) { rect->set_sizeDelta(Snap(v, snapping)); }, end, duration)
        .SetTarget(rect);
}

}  // namespace engine
