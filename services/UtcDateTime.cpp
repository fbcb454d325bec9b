/*
 * Converts UTC moments between ticks, Unix milliseconds, calendar fields and ISO text. A moment is
 * a signed count of 100 ns ticks from 1970, so earlier dates are negative. The two factories that
 * take raw numbers check them and return std::nullopt on failure; the other functions take their
 * DateTime as it is.
 */
#include "services/UtcDateTime.h"

#include <fmt/format.h>

#include <cmath>

namespace KivFramework {
namespace {
using namespace std::chrono;

constexpr int64_t kTicksPerMs = 10'000;

// Midnight of the last day, plus one day, less one tick: 9999-12-31 23:59:59.9999999.
DateTime MaxValue() {
    return DateTime(sys_days(year(9999) / December / 31)) + duration_cast<Ticks>(days(1)) - Ticks(1);
}
}  // namespace

DateTime UtcDateTime::MinValue() {
    return DateTime(sys_days(year(1) / January / 1));
}

std::optional<DateTime> UtcDateTime::FromUnixMilliseconds(double ms) {
    // NaN would pass the range test below, since both comparisons with it are false.
    if (!std::isfinite(ms)) return std::nullopt;
    const double minMs = static_cast<double>(MinValue().time_since_epoch().count() / kTicksPerMs);
    const double maxMs = static_cast<double>(MaxValue().time_since_epoch().count() / kTicksPerMs);
    if (ms < minMs || ms > maxMs) return std::nullopt;
    return DateTime(Ticks(std::llround(ms * static_cast<double>(kTicksPerMs))));
}

std::optional<DateTime> UtcDateTime::FromCivil(int y, int mo, int d, int h, int mi, int s) {
    if (y < 1 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // ok() knows month lengths and leap years: 29 February passes for 2024 and not for 2023.
    if (mo < 1 || mo > 12 || d < 1 || !ymd.ok()) return std::nullopt;
    return DateTime(sys_days(ymd)) + duration_cast<Ticks>(hours(h) + minutes(mi) + seconds(s));
}

DateTime UtcDateTime::AddSeconds(DateTime t, double secondsToAdd) {
    if (!std::isfinite(secondsToAdd)) return t;
    // One second is 1e7 ticks, so 0.25 adds 2,500,000.
    return t + Ticks(std::llround(secondsToAdd * 1e7));
}

double UtcDateTime::SecondsBetween(DateTime from, DateTime to) {
    return static_cast<double>((to - from).count()) / 1e7;
}

int64_t UtcDateTime::ToUnixMilliseconds(DateTime t) {
    // Truncates toward zero: 15,000 ticks give 1 and -15,000 give -1.
    return t.time_since_epoch().count() / kTicksPerMs;
}

DateTime UtcDateTime::FromSystemClock(std::chrono::system_clock::time_point t) {
    return time_point_cast<Ticks>(t);
}

std::string UtcDateTime::ToIso8601(DateTime t) {
    // floor goes down even before 1970, which keeps rest from being negative: one tick before the
    // epoch prints as 1969-12-31T23:59:59.999Z.
    const auto dayPoint = floor<days>(t);
    const year_month_day ymd{dayPoint};
    const auto rest = t - dayPoint;
    const auto hh = duration_cast<hours>(rest);
    const auto mm = duration_cast<minutes>(rest - hh);
    const auto ss = duration_cast<seconds>(rest - hh - mm);
    const auto ms = duration_cast<milliseconds>(rest - hh - mm - ss);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hh.count(),
                       mm.count(), ss.count(), ms.count());
}

int UtcDateTime::Year(DateTime t) {
    return static_cast<int>(year_month_day{floor<days>(t)}.year());
}

}  // namespace KivFramework
