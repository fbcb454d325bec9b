#pragma once
// Base of everything drawn on a canvas: a colour, an optional material, and whether it catches
// pointer rays (raycastTarget). Headless: nothing is drawn; the values are kept for code and tests.
#include "engine/core/GameObject.h"
#include "engine/ui/Material.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    Ref<Material> material;

    RectTransform* rectTransform() const;
    // Sizes the rectangle to the content's own size (sprite, texture); no-op by default.
    virtual void SetNativeSize() {}
    // Drawn when enabled, active, and the combined canvas-group alpha times the colour alpha is
    // above zero.
    bool IsVisible() const;
};

}  // namespace engine
