/*
 * Checks that DaytimeReply::Parse reads a UTC date and time from fixed character positions, and
 * that it returns an empty result for text that is too short, malformed, out of range or earlier
 * than 2020.
 */
#include "services/DaytimeReply.h"

#include <gtest/gtest.h>

using namespace KivFramework;
using namespace KivFramework::Server;

TEST(DaytimeReply, ReadsCharactersSevenToTwentyThree) {
    // Positions count from zero: seven leading characters are skipped unread, then 17 hold the
    // date and time, so 24 is the shortest length accepted.
    const std::pair<std::string, const char*> good[] = {
        {"\n60262 23-11-14 22:13:20 00 0 0  50.0 UTC(NIST) *\n", "2023-11-14T22:13:20.000Z"},
        {"XXXXXXX23-11-14 22:13:20", "2023-11-14T22:13:20.000Z"},  // exactly 24 characters
        {"\n60262 49-12-31 23:59:59 anything after", "2049-12-31T23:59:59.000Z"},
        {"\n60262 20-01-01 00:00:00", "2020-01-01T00:00:00.000Z"},  // the earliest reading kept
        {"\n60262 24-02-29 12:00:00", "2024-02-29T12:00:00.000Z"},
    };
    for (const auto& [text, iso] : good) {
        auto t = DaytimeReply::Parse(text);
        // Must stop the test on an empty result, as the next line dereferences it.
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(UtcDateTime::ToIso8601(*t), iso) << text;
    }
}

TEST(DaytimeReply, AnythingElseIsAFailedReading) {
    // Two-digit years up to 49 belong to the 2000s and those from 50 to the 1900s, so 50 is
    // refused as too early. The string with an embedded zero byte passes its length explicitly, or
    // it would end there and fail merely for being short.
    const std::string bad[] = {
        "",
        "\n60262 23-11-14 22:13:2",  // 23 characters
        "\n60262 23/11/14 22:13:20",
        "\n60262 23-11-14T22:13:20",
        "\n60262 23-13-14 22:13:20",
        "\n60262 23-00-14 22:13:20",
        "\n60262 23-02-29 22:13:20",  // 2023 is no leap year
        "\n60262 23-11-31 22:13:20",
        "\n60262 23-11-14 24:00:00",
        "\n60262 23-11-14 22:60:00",
        "\n60262 23-11-14 22:13:60",
        "\n60262 2a-11-14 22:13:20",
        "\n60262 -3-11-14 22:13:20",
        "\n6026223-11-14 22:13:20 ",  // shifted by one
        std::string("\n60262 23-11-14 22:13:\0000", 24),
        "\n60262 \xEF\xBC\x92\xEF\xBC\x93-11-14 22:13",
        // Before 2020: a server clock that was reset, not the time.
        "\n60262 19-12-31 23:59:59",
        "\n60262 00-02-29 12:00:00",
        "\n60262 50-01-01 00:00:00",
        "\n60262 99-06-30 06:07:08",
    };
    for (const auto& text : bad) EXPECT_FALSE(DaytimeReply::Parse(text)) << text;
}
