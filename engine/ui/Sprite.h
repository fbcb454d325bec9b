#pragma once
// A named sprite handle: its rectangle in pixels, its pivot and border. Headless: no pixels.
// Loaded from "<path>.json" ({"$class": "Sprite", "width": 200, "height": 100, "pivot": [0.5, 0.5],
// "border": [l, b, r, t]}) through Sprite::Load, or made in code with Sprite::Create.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/Texture.h"

#include <string>
#include <string_view>

namespace engine {

class Sprite : public Object {
public:
    Sprite() = default;
    Sprite(std::string name, Vector2 size, Vector2 normalizedPivot = Vector2(0.5f));
    ~Sprite() override = default;

    std::string name;
    Rect rect;                     // in the texture, pixels
    Vector2 pivot{0.f, 0.f};       // pixels from the rectangle's lower-left corner
    Vector4 border{0.f};           // left, bottom, right, top (sliced images)
    float pixelsPerUnit = 100.f;
    Ref<Texture> texture;

    Vector2 size() const { return {rect.width, rect.height}; }
    Vector2 normalizedPivot() const;

    // Kept alive until the next engine reset.
    static Sprite* Create(std::string name, Vector2 size, Vector2 normalizedPivot = Vector2(0.5f));
    // Resources::Load with the sprite loader registered; nullptr when missing.
    static Sprite* Load(std::string_view path);
    static void RegisterLoader();
};

}  // namespace engine
