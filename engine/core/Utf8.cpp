/*
 * Encodes code points as UTF-8 and measures multi-byte sequences, giving 0 for malformed ones.
 * Neither method keeps state.
 */
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For U+00E9, 0xE9 >> 6 is 3 and the low six bits are 0x29, giving C3 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Utf8::SequenceLength(std::string_view s, size_t i) {
    // A position past the end reads as 0, which fails every continuation range, so truncated input
    // needs no separate length check.
    auto at = [&](size_t k) { return i + k < s.size() ? static_cast<uint8_t>(s[i + k]) : 0u; };
    auto cont = [](unsigned b, unsigned lo = 0x80, unsigned hi = 0xBF) { return b >= lo && b <= hi; };
    const unsigned b0 = at(0);
    // C0 and C1 could only start overlong forms of code points below 0x80, so they fall through to
    // 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) return cont(at(1)) ? 2 : 0;
    if (b0 == 0xE0) return cont(at(1), 0xA0) && cont(at(2)) ? 3 : 0;
    if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) return cont(at(1)) && cont(at(2)) ? 3 : 0;
    if (b0 == 0xED) return cont(at(1), 0x80, 0x9F) && cont(at(2)) ? 3 : 0;  // no surrogates
    if (b0 == 0xF0) return cont(at(1), 0x90) && cont(at(2)) && cont(at(3)) ? 4 : 0;
    if (b0 >= 0xF1 && b0 <= 0xF3) return cont(at(1)) && cont(at(2)) && cont(at(3)) ? 4 : 0;
    // F4 8F BF BF is U+10FFFF; a second byte of 0x90 would go beyond it.
    if (b0 == 0xF4) return cont(at(1), 0x80, 0x8F) && cont(at(2)) && cont(at(3)) ? 4 : 0;
    return 0;
}

}  // namespace engine
