#pragma once
// Marks a collider as belonging to a fighter, so skill hit tests find the fighter behind it.
#include "engine/core/GameObject.h"

class BaseCharacter;

class HitboxArea : public engine::Behaviour {
    ENGINE_COMPONENT(HitboxArea)
    engine::Ref<BaseCharacter> parent;
    void Awake() override;
};
