/*
 * Cuts remote text into fields and turns fields into numbers, with an empty optional for anything
 * malformed. Split returns views into the caller's text, so that text must outlive them. The two
 * number parsers trim blanks the same way and must then use up the whole remainder. The size and
 * nesting checks are separate calls that the parsers do not make themselves.
 */
#include "foundation/RemoteValueText.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonFwd.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

std::vector<std::string_view> RemoteValueText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // An empty text still gives one empty field, because the missing separator is handled after
    // the loop is entered.
    while (out.size() < kMaxFields) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

namespace {

std::string_view TrimBlanks(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int> RemoteValueText::ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Covers blank text as well as a sign with no digits after it.
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit value from overflowing. One above INT32_MAX
        // may pass here so that "-2147483648" works; without the minus the range test below
        // refuses it.
        if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> RemoteValueText::ParseFloat(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0.f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5x" stops before the x and is refused; "inf" and "nan" do parse, so they need the finite
    // test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool RemoteValueText::WithinCap(std::string_view text, std::string_view key) {
    if (text.size() <= kMaxTextBytes) return true;
    engine::Debug::LogWarning("Remote value " + std::string(key) + " is longer than " + std::to_string(kMaxTextBytes) +
                              " bytes; ignored");
    return false;
}

bool RemoteValueText::NestingWithin(std::string_view text, int limit) {
    // A negative limit becomes 0; cast directly it would turn into a huge size_t.
    return engine::JsonNestingWithin(text, static_cast<size_t>(std::max(limit, 0)));
}

std::string RemoteValueText::Clip(std::string_view text) {
    constexpr size_t kMax = 80;
    if (text.size() <= kMax) return std::string(text);
    return std::string(text.substr(0, kMax)) + "...";
}
