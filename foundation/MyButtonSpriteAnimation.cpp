/*
 * Each enabling starts a loop over the sprites; an empty list ends it.
 */
#include "foundation/MyButtonSpriteAnimation.h"

void MyButtonSpriteAnimation::OnEnable() { StartCoroutine(Animate()); }

engine::Routine MyButtonSpriteAnimation::Animate() {
    while (!Sprites.empty()) {
        // Advances before showing: from 0, three sprites run 1, 2, 0.
        _index = (_index + 1) % static_cast<int>(Sprites.size());
        if (engine::Image* img = Img.get()) {
            img->sprite = Sprites[static_cast<size_t>(_index)];
            if (IsSetNative) img->SetNativeSize();
        }
        co_await engine::WaitForSeconds(TimeStep);
    }
}
