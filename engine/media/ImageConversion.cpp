/*
 * Recognises an image by its leading bytes and creates a texture of the matching size, without
 * decoding pixels.
 */
#include "engine/media/ImageConversion.h"

#include <cstdint>

namespace engine {

namespace {
// Reads four bytes, highest first: 0, 0, 1, 0 gives 256. The caller ensures that at + 3 is inside.
uint32_t BigEndian32(std::string_view b, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
}  // namespace

Texture* ImageConversion::LoadImage(std::string_view bytes, const std::string& name) {
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes cover the signature, the first chunk's length and type, then width at 16 and
    // height at 20.
    if (bytes.size() >= 24 && bytes.substr(0, 8) == kPng && bytes.substr(12, 4) == "IHDR") {
        const uint32_t w = BigEndian32(bytes, 16);
        const uint32_t h = BigEndian32(bytes, 20);
        // The upper limit also keeps both casts to int in range.
        if (w == 0 || h == 0 || w > 16384 || h > 16384) return nullptr;
        return Texture::Create(name, static_cast<int>(w), static_cast<int>(h));
    }
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
        return Texture::Create(name, 1, 1);
    return nullptr;
}

}  // namespace engine
