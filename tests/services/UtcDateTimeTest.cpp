/*
 * Checks a date-time helper at its calendar limits, in its ISO text and second arithmetic, and on
 * input that must give no value.
 */
#include "services/UtcDateTime.h"

#include <gtest/gtest.h>

using namespace KivFramework;

TEST(UtcDateTime, CalendarAndConversions) {
    EXPECT_EQ(UtcDateTime::ToIso8601(UtcDateTime::MinValue()), "0001-01-01T00:00:00.000Z");
    EXPECT_EQ(UtcDateTime::Year(UtcDateTime::MinValue()), 1);
    // 2024 is a leap year; the same day in 2023 is rejected below.
    const DateTime t = UtcDateTime::FromCivil(2024, 2, 29, 23, 59, 59).value();
    EXPECT_EQ(UtcDateTime::ToIso8601(t), "2024-02-29T23:59:59.000Z");
    // Crosses midnight and the month's end while keeping the 250 ms.
    EXPECT_EQ(UtcDateTime::ToIso8601(UtcDateTime::AddSeconds(t, 1.25)), "2024-03-01T00:00:00.250Z");
    EXPECT_DOUBLE_EQ(UtcDateTime::SecondsBetween(t, UtcDateTime::AddSeconds(t, -5.2)), -5.2);
    EXPECT_EQ(UtcDateTime::ToUnixMilliseconds(*UtcDateTime::FromUnixMilliseconds(1700000000123.0)),
              1700000000123);
    EXPECT_EQ(UtcDateTime::ToIso8601(*UtcDateTime::FromUnixMilliseconds(-1000.0)),
              "1969-12-31T23:59:59.000Z");

    // Each row breaks a single field, so one missing range check shows up alone.
    const int bad[][6] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
                          {2024, 4, 31, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
                          {2024, 1, 1, 0, 0, 60}, {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
                          {2024, 1, -1, 0, 0, 0}};
    for (const auto& b : bad)
        EXPECT_FALSE(UtcDateTime::FromCivil(b[0], b[1], b[2], b[3], b[4], b[5]))
            << b[0] << "-" << b[1] << "-" << b[2];
    // Far past any representable date: the result must be empty, not an overflowed integer.
    EXPECT_FALSE(UtcDateTime::FromUnixMilliseconds(1e300));
    EXPECT_FALSE(UtcDateTime::FromUnixMilliseconds(-1e300));
}
