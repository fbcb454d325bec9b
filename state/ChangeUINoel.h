#pragma once
// An image that shows its Christmas sprite while the Christmas event runs, chosen whenever it is
// enabled.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class ChangeUINoel : public engine::Behaviour {
    ENGINE_COMPONENT(ChangeUINoel)
    engine::Ref<engine::Image> imageChange;
    engine::Ref<engine::Sprite> spriteNormal;
    engine::Ref<engine::Sprite> spriteNoel;

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override { imageChange.Remap(map); }
};
