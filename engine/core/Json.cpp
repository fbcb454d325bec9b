/*
 * Turns JSON text into values and back, and reads numbers from plain text for the header's codecs.
 * ParseJson scans the nesting first and runs the parser only on text that passes. The functions
 * share no state.
 */
#include "engine/core/Json.h"

#include <cstdlib>

namespace engine {

// Counts brackets outside strings, so "[[" fails at the second one for maxDepth 1. Mismatched
// closers are left to the parser.
bool JsonNestingWithin(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) --depth;
    }
    return true;
}

std::optional<Json> ParseJson(std::string_view text, size_t maxBytes, size_t maxDepth) {
    if (text.size() > maxBytes || !JsonNestingWithin(text, maxDepth)) return std::nullopt;
    try {
        Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (j.is_discarded()) return std::nullopt;
        return j;
    } catch (...) {  // out of memory and the like: still not JSON to us
        return std::nullopt;
    }
}

std::string DumpJson(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json FloatToJson(float v) {
    if (!std::isfinite(v)) return 0;
    char buf[64];
    // Going through the shortest float text gives 0.1 for 0.1f, not 0.10000000149011612.
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    // Whole values become integers, 2.0f as 2; below 9.0e15 the cast is exact.
    if (std::floor(d) == d && std::fabs(d) < 9.0e15) return static_cast<long long>(d);
    return d;
}

namespace detail {

std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r' || t.front() == '\n'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
        t.remove_suffix(1);
    return t;
}

bool ParseDouble(std::string_view text, double& out) {
    auto t = Trim(text);
    // from_chars accepts no leading plus sign.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    auto res = std::from_chars(t.data(), t.data() + t.size(), out);
    // The whole text must be used: "1.5x" returns false, though out already holds 1.5.
    return res.ec == std::errc() && res.ptr == t.data() + t.size();
}

bool ParseInt(std::string_view text, long long& out) {
    auto t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    auto res = std::from_chars(t.data(), t.data() + t.size(), out);
    // Overflow sets ec, and "1.5" stops at the point; both return false.
    return res.ec == std::errc() && res.ptr == t.data() + t.size();
}

}  // namespace detail
}  // namespace engine
