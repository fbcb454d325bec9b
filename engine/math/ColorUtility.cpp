/*
 * Parses colour text into channels from 0 to 1. A leading '#' commits the text to the hex path,
 * where a bad length or digit fails without trying the names; other text is compared with a fixed
 * name table. The output is assigned after the whole text has been accepted.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// The digit's value from 0 to 15, or -1 for any other character.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds the ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        const size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        // Alpha starts at 255, so the forms without an alpha part come out opaque.
        std::array<int, 4> channel{0, 0, 0, 255};
        const bool shortForm = n <= 4;
        const size_t count = shortForm ? n : n / 2;
        for (size_t i = 0; i < count; ++i) {
            if (shortForm) {
                const int v = Hex(hex[i]);
                if (v < 0) return false;
                // Multiplying by 17 repeats the digit: 8 gives 136, the same as "88", and F gives
                // 255.
                channel[i] = v * 17;
            } else {
                const int hi = Hex(hex[2 * i]), lo = Hex(hex[2 * i + 1]);
                if (hi < 0 || lo < 0) return false;
                // Two digits make one channel: "80" gives 8 * 16 + 0 = 128.
                channel[i] = hi * 16 + lo;
            }
        }
        out = Color(channel[0] / 255.f, channel[1] / 255.f, channel[2] / 255.f, channel[3] / 255.f);
        return true;
    }
    static constexpr std::array<std::pair<std::string_view, std::array<float, 4>>, 9> kNames = {{
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"yellow", {1, 0.92156863f, 0.015686275f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
    }};
    for (const auto& [name, c] : kNames)
        if (EqualsIgnoreCase(name, text)) {
            out = Color(c[0], c[1], c[2], c[3]);
            return true;
        }
    return false;
}

}  // namespace engine
