/*
 * The sprite-based helpers look up the sprite and rectangle, work out a size and hand it to
 * SetRectSize, which does the writing for both axes.
 */
#include "foundation/ImageExtension.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <cmath>

namespace KivFramework::ExtensionMethods {
namespace {

// The sprite of an image that has a rectangle; nullptr when either is missing or the sprite has no area.
engine::Sprite* SizedSprite(engine::Image* img) {
    if (!img || !engine::RectTransform::Of(img)) return nullptr;
    engine::Sprite* s = img->sprite.get();
    // Both sides must be positive because the callers divide by the width or by the
    // height-to-width ratio.
    return s && s->rect.width > 0.f && s->rect.height > 0.f ? s : nullptr;
}

}  // namespace

void ImageExtension::SetRectSize(engine::RectTransform* rect, engine::Vector2 size) {
    // One infinite or NaN component rejects the whole size, so a bad value never changes just one
    // axis.
    if (!rect || !std::isfinite(size.x) || !std::isfinite(size.y)) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

void ImageExtension::UpdatePivot(engine::Image* img, float scale) {
    engine::Sprite* s = img ? img->sprite.get() : nullptr;
    engine::RectTransform* rect = engine::RectTransform::Of(img);
    if (!s || !rect) return;
    rect->set_pivot(s->normalizedPivot());
    // Any earlier offset is dropped, so a caller that needs one must set it after this call.
    rect->set_anchoredPosition(engine::Vector2(0.f));
    SetRectSize(rect, s->size() * scale);
}

void ImageExtension::SetSizeByWidth(engine::Image* img, float width) {
    // A 200 by 100 sprite at width 50 gets height 50 * 100 / 200 = 25.
    if (engine::Sprite* s = SizedSprite(img))
        SetRectSize(engine::RectTransform::Of(img), engine::Vector2(width, width * s->rect.height / s->rect.width));
}

void ImageExtension::SetSizeByHeight(engine::Image* img, float height) {
    // The same 200 by 100 sprite has a ratio of 0.5, so height 50 gives width 100.
    if (engine::Sprite* s = SizedSprite(img))
        SetRectSize(engine::RectTransform::Of(img), engine::Vector2(height / (s->rect.height / s->rect.width), height));
}

void ImageExtension::SetAlpha(engine::Image* img, float alpha) {
    if (img) img->color.a = alpha;
}

}  // namespace KivFramework::ExtensionMethods
