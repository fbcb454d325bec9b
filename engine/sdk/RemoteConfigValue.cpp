#include "engine/sdk/RemoteConfigValue.h"

#include <charconv>
#include <cmath>

namespace engine::sdk {
namespace {

std::string_view Trim(std::string_view t) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && space(t.front())) t.remove_prefix(1);
    while (!t.empty() && space(t.back())) t.remove_suffix(1);
    return t;
}

// `b` must already be lower case, since only `a` is folded, and only its ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

// std::from_chars is locale-independent; it takes no leading '+', so that is stripped here (once).
std::string_view NumberBody(std::string_view t) {
    t = Trim(t);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    return t;
}

// `t` is a trimmed body without its '+'.
bool ParseFiniteDouble(std::string_view t, double& out) {
    // from_chars reads "inf" and "nan"; a number must start with a digit, a sign or a point.
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '-' || t.front() == '.'))
        return false;
    double d = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), d, std::chars_format::general);
    // The whole text must be used up: "0x10" stops at the x and fails. "-inf" passes the
    // first-character test and is caught by isfinite.
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(d)) return false;
    out = d;
    return true;
}

}  // namespace

const char* ValueSourceName(ValueSource source) {
    switch (source) {
        case ValueSource::Static: return "Static";
        case ValueSource::Remote: return "Remote";
        case ValueSource::Default: return "Default";
    }
    return "Unknown";
}

bool RemoteConfigValue::ToBool(std::string_view text) { return ParseBool(text).value_or(false); }

std::optional<bool> RemoteConfigValue::ParseBool(std::string_view text) {
    const auto t = Trim(text);
    if (EqualsNoCase(t, "true") || t == "1" || EqualsNoCase(t, "yes") || EqualsNoCase(t, "on")) return true;
    if (EqualsNoCase(t, "false") || t == "0" || EqualsNoCase(t, "no") || EqualsNoCase(t, "off")) return false;
    return std::nullopt;
}

int64_t RemoteConfigValue::ToLong(std::string_view text) { return ParseLong(text).value_or(0); }

std::optional<int64_t> RemoteConfigValue::ParseLong(std::string_view text) {
    const auto t = NumberBody(text);
    if (t.empty() || t.front() == '+') return std::nullopt;
    int64_t n = 0;
    // Integers are tried first because a double can lose digits above 2^53. "7.0" stops at the
    // point and goes on to the double path, giving 7.
    auto res = std::from_chars(t.data(), t.data() + t.size(), n);
    if (res.ec == std::errc() && res.ptr == t.data() + t.size()) return n;
    double d = 0;
    // 2^63 is exactly representable; every double below it in magnitude fits.
    constexpr double kLimit = 9223372036854775808.0;
    // The upper bound is exclusive because 2^63 itself does not fit: "9223372036854775808"
    // overflows the integer read and yields no value here either.
    if (ParseFiniteDouble(t, d) && std::floor(d) == d && d >= -kLimit && d < kLimit) return static_cast<int64_t>(d);
    return std::nullopt;
}

double RemoteConfigValue::ToDouble(std::string_view text) {
    const auto t = NumberBody(text);
    if (!t.empty() && t.front() == '+') return 0.0;
    double d = 0;
    return ParseFiniteDouble(t, d) ? d : 0.0;
}

}  // namespace engine::sdk
