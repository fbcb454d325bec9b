/*
 * Extracts a UTC time from a fixed position in a server reply, giving no value when the text there
 * does not fit the expected pattern.
 */
#include "services/DaytimeReply.h"

namespace KivFramework::Server {
namespace {
// The caller guarantees that at + 1 lies inside the text.
bool TwoDigits(std::string_view s, size_t at, int& out) {
    const char a = s[at], b = s[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return false;
    out = (a - '0') * 10 + (b - '0');
    return true;
}
}  // namespace

std::optional<DateTime> DaytimeReply::Parse(std::string_view reply) {
    if (reply.size() < kTimeStart + kTimeLength) return std::nullopt;
    const std::string_view t = reply.substr(kTimeStart, kTimeLength);
    // yy-MM-dd HH:mm:ss
    if (t[2] != '-' || t[5] != '-' || t[8] != ' ' || t[11] != ':' || t[14] != ':') return std::nullopt;
    int yy = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!TwoDigits(t, 0, yy) || !TwoDigits(t, 3, mo) || !TwoDigits(t, 6, d) || !TwoDigits(t, 9, h) ||
        !TwoDigits(t, 12, mi) || !TwoDigits(t, 15, s))
        return std::nullopt;
    // 49 becomes 2049 and 50 becomes 1950. Month, day and time have only been checked for digits
    // when they reach FromCivil.
    const int year = yy < 50 ? 2000 + yy : 1900 + yy;
    if (year < kEarliestYear) return std::nullopt;
    return UtcDateTime::FromCivil(year, mo, d, h, mi, s);
}

}  // namespace KivFramework::Server
