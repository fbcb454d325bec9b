#pragma once
// Text as 16-bit code units, two bytes each, low byte first, no byte-order mark.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KivFramework {

class Encoding {
public:
    static std::vector<uint8_t> GetBytes(std::u16string_view str);
    // A trailing odd byte is dropped.
    static std::u16string GetString(const std::vector<uint8_t>& bytes);

    // The same for UTF-8 text: converted to code units first (a bad sequence becomes U+FFFD), and
    // back (an unpaired surrogate becomes U+FFFD).
    static std::vector<uint8_t> GetBytesUtf8(std::string_view utf8);
    static std::string GetStringUtf8(const std::vector<uint8_t>& bytes);
};

}  // namespace KivFramework
