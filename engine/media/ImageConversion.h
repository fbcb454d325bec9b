#pragma once
// Image decoding from file bytes (headless): a PNG gives the size in its header, a JPEG is taken
// with an unknown size (1 x 1); anything else is not an image.
#include "engine/ui/Texture.h"

#include <string_view>

namespace engine {

class ImageConversion {
public:
    // A new texture, kept until the next engine reset; null when the bytes are no image.
    static Texture* LoadImage(std::string_view bytes, const std::string& name);
};

}  // namespace engine
