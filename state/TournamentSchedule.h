#pragma once
// The world tournament's open windows: whole UTC days of the week, given as day codes, laid out for
// the previous, the current and the next week around a server time.
//
// Day codes: "CN" Sunday (0), "T2" Monday (1) ... "T7" Saturday (6); any other text is Sunday.
// Codes are read in their listed order as runs of consecutive days: a repeated day is ignored, the
// next day extends the run, a later day closes the run and opens another, Sunday after a later day
// carries the run through that Sunday, and an earlier weekday (or a second Sunday once the run has
// passed one) closes the run and opens another. Each run is one window from its first day 00:00 to
// the day after its last, 00:00; a window never ends before it starts.
#include "foundation/Utility.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TournamentSchedule {
public:
    using DateTime = KivFramework::DateTime;
    // Window start -> end, in the order they were laid out (no two with the same start).
    using Windows = std::vector<std::pair<DateTime, DateTime>>;

    // Most day codes read; the rest are ignored.
    static constexpr size_t kMaxDayCodes = 32;

    static int ConverStringToDayWeek(std::string_view code);
    // The windows of the previous, current and next week of `serverTime`, whose weeks begin on
    // Sunday.
    static Windows Build(const std::vector<std::string>& dayCodes, DateTime serverTime);
};
