#pragma once
// UTC dates and times as the services keep them: 100-nanosecond ticks on the system clock's epoch,
// so the earliest date of the calendar (0001-01-01 00:00:00) is representable and means "not set".
#include "foundation/DateTime.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace KivFramework {

class UtcDateTime {
public:
    // 0001-01-01 00:00:00.
    static DateTime MinValue();
    // 1970-01-01 00:00:00 plus `ms` milliseconds; std::nullopt outside years 1 to 9999.
    static std::optional<DateTime> FromUnixMilliseconds(double ms);
    // std::nullopt for a day that does not exist or a field out of range.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour, int minute, int second);
    static DateTime AddSeconds(DateTime t, double seconds);
    static double SecondsBetween(DateTime from, DateTime to);
    static int64_t ToUnixMilliseconds(DateTime t);
    static DateTime FromSystemClock(std::chrono::system_clock::time_point t);
    // "yyyy-MM-ddTHH:mm:ss.fffZ", invariant.
    static std::string ToIso8601(DateTime t);
    static int Year(DateTime t);
};

}  // namespace KivFramework
