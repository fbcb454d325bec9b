/*
 * Converts between text and bytes through 16-bit code units. The UTF-8 calls add a decoding or
 * encoding step around GetBytes and GetString, which alone fix the byte order. Bad input never
 * fails: it turns into U+FFFD and the conversion goes on.
 */
#include "foundation/Encoding.h"

#include "engine/core/Utf8.h"

namespace KivFramework {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from UTF-8 at `i` (advanced); kReplacement for a bad or overlong sequence.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<uint8_t>(s[i++]);
    if (b0 < 0x80) return b0;
    // The lead byte gives the number of following bytes, its own payload bits and the smallest
    // value that needs this length. E2 82 AC starts with cp = 2 and extra = 2, then grows to 0x82
    // and 0x20AC.
    int extra = 0;
    char32_t cp = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07, min = 0x10000;
    else return kReplacement;
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts on it: C3 41 gives U+FFFD
        // and then "A".
        if (i >= s.size() || (static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (static_cast<uint8_t>(s[i++]) & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below its minimum of 0x80), values past the
    // Unicode range and surrogates, which stand for nothing on their own.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

}  // namespace

std::vector<uint8_t> Encoding::GetBytes(std::u16string_view str) {
    std::vector<uint8_t> out;
    out.reserve(str.size() * 2);
    for (char16_t u : str) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

std::u16string Encoding::GetString(const std::vector<uint8_t>& bytes) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    // Testing i + 1 keeps the second read in range, also for an empty or odd-sized input.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return out;
}

std::vector<uint8_t> Encoding::GetBytesUtf8(std::string_view utf8) {
    std::u16string units;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        // Values above 0xFFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
        // bits give D83D and whose lower ten bits give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    return GetBytes(units);
}

std::string Encoding::GetStringUtf8(const std::vector<uint8_t>& bytes) {
    const std::u16string units = GetString(bytes);
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        // A high surrogate counts only with a low one right after it; the pair is joined and both
        // units are skipped, so D83D DE00 becomes U+1F600 again.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = kReplacement;
        }
        engine::Utf8::Append(out, u);
    }
    return out;
}

}  // namespace KivFramework
