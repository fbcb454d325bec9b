#pragma once
// A sprite flip-book on an image: while enabled it shows the next sprite every TimeStep seconds of
// game time, the first at once. The index carries over from one enabling to the next.
#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <vector>

class MyButtonSpriteAnimation : public engine::Behaviour {
    ENGINE_COMPONENT(MyButtonSpriteAnimation)
    std::vector<engine::Ref<engine::Sprite>> Sprites;
    float TimeStep = 0.1f;
    engine::Ref<engine::Image> Img;
    bool IsSetNative = false;

    int Index() const { return _index; }
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override { Img.Remap(map); }

private:
    engine::Routine Animate();
    int _index = 0;
};
