#pragma once
// A texture on a canvas (render targets, snapshots).
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

namespace engine {

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)

    Ref<Texture> texture;
    Rect uvRect{0.f, 0.f, 1.f, 1.f};

    // The rectangle takes the texture's size times the uv rectangle's; no-op without texture.
    void SetNativeSize() override;
};

}  // namespace engine
