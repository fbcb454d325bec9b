#pragma once
// A render target: a size and a depth-buffer size (headless, no pixels).
#include "engine/ui/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int w, int h, int depthBits) : Texture("RenderTexture", w, h), depth(depthBits) {}
    int depth = 0;
};

}  // namespace engine
