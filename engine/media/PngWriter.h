#pragma once
// Writes RGBA8 pixels (row 0 at the top) as a PNG file with libpng.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
public:
    // False, with the reason in `error`, when the size does not match the pixels or the file cannot
    // be written; a partly written file is removed.
    static bool Write(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string* error = nullptr);
    // The width and height from a PNG file's header; false when it is not a PNG.
    static bool ReadSize(const std::filesystem::path& file, int& width, int& height);
};

}  // namespace engine
