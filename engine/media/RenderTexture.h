#pragma once
// A render target: a size and a depth-buffer size (headless, no pixels). It is created on first
// use (Create, or a camera rendering into it) and Release frees its contents until the next use.
#include "engine/ui/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int w, int h, int depthBits) : Texture("RenderTexture", w, h), depth(depthBits) {}
    int depth = 0;

    bool IsCreated() const { return created_; }
    bool Create() {
        created_ = true;
        return true;
    }
    void Release() { created_ = false; }
    // Discards the contents; headless there are none.
    void DiscardContents() {}

    // The render target reads go to; none is the screen.
    static inline Ref<RenderTexture> active;

private:
    bool created_ = false;
};

}  // namespace engine
