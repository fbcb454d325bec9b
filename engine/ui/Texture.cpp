/*
 * Creates textures, raising negative sizes to zero, and hands their ownership to the UI layer.
 */
#include "engine/ui/Texture.h"

#include "engine/ui/UiLayer.h"

#include <algorithm>

namespace engine {

Texture* Texture::Create(std::string n, int w, int h) {
    return static_cast<Texture*>(
        ui::KeepUntilReset(std::make_unique<Texture>(std::move(n), std::max(0, w), std::max(0, h))));
}

}  // namespace engine
