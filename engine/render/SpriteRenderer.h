#pragma once
// A sprite drawn in the scene. Headless: the sprite and its colour are kept.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteRenderer : public Behaviour {
    ENGINE_COMPONENT(SpriteRenderer)
    Ref<Sprite> sprite;
    Color color = Color::white();
};

}  // namespace engine
