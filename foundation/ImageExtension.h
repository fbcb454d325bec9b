#pragma once
// The framework's image helpers: sizing an image from its sprite's proportions, re-pivoting it onto
// the sprite's pivot, and its alpha. Sizes are the rectangle's own size, whatever its anchors.
// Without a sprite (or with a sprite of no area) the sprite-based operations do nothing.
#include "engine/math/Math.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace KivFramework::ExtensionMethods {

class ImageExtension {
public:
    // Pivot := the sprite's normalised pivot, anchored position := (0, 0), size := sprite size * scale.
    static void UpdatePivot(engine::Image* img, float scale = 1.f);
    // (width, width * sprite height / sprite width).
    static void SetSizeByWidth(engine::Image* img, float width);
    // (height * sprite width / sprite height, height).
    static void SetSizeByHeight(engine::Image* img, float height);
    // Keeps red, green and blue.
    static void SetAlpha(engine::Image* img, float alpha);

    // The rectangle's size on both axes, keeping its anchors; a non-finite size is ignored.
    static void SetRectSize(engine::RectTransform* rect, engine::Vector2 size);
};

}  // namespace KivFramework::ExtensionMethods
