#pragma once
// An image that shows its Chinese sprite in the Chinese build and its English one otherwise,
// chosen whenever it is enabled.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class ChangeSpriteWhenLocalization : public engine::Behaviour {
    ENGINE_COMPONENT(ChangeSpriteWhenLocalization)
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Sprite> spriteEnglish;
    engine::Ref<engine::Sprite> spriteChina;

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override { image.Remap(map); }
};
