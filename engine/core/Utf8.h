#pragma once
// UTF-8 as every text reader and writer of the engine and the game checks and builds it.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // Appends one code point (below 0x110000) as UTF-8.
    static void Append(std::string& out, char32_t cp);
    // Length of the well-formed sequence at s[i] when s[i] is a lead byte from 0x80: 2 to 4, or 0
    // for a bad, overlong, truncated or surrogate sequence, or a code point above U+10FFFF.
    static size_t SequenceLength(std::string_view s, size_t i);
};

}  // namespace engine
