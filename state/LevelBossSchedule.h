#pragma once
// The story levels that are boss levels, from ranges (start level, step) in the order they were
// configured (expected ascending by start).
//
// The range of a level L is the last range passed while walking the list up to the first start
// that is at least L; L is a boss level when its range has start b >= 0 and
//   r == 1, with r = L - b for a step of 0, else the remainder of (L - b) / step (C-style).
// So a step of 0 makes b + 1 the only boss level of its range, and a step of 1 or -1 none. The
// default ranges (15, 10) and (50, 20) give 16, 26, 36, 46, then 51, 71, 91 and every 20 on.
// All arithmetic is done in 64 bits, so any configured numbers are safe.
#include <cstddef>
#include <utility>
#include <vector>

class LevelBossSchedule {
public:
    using Range = std::pair<int, int>;  // start level, step
    using Ranges = std::vector<Range>;

    // Most ranges kept from a configuration.
    static constexpr size_t kMaxRanges = 256;
    // Largest mini-map window asked for.
    static constexpr int kMaxWindow = 1000;

    // Pairs start[i], step[i] up to the shorter list; a start seen before is skipped (logged).
    static Ranges FromLists(const std::vector<int>& start, const std::vector<int>& step);

    static bool IsLevelBoss(const Ranges& ranges, int level);
    // Whether the level lies beyond the first boss level (first start + 1 < level); with no
    // ranges, any level above -1.
    static bool IsPlayFirstBoss(const Ranges& ranges, int level);
    // The next boss level at or after the level following `progress`.
    static int NextBossLevel(const Ranges& ranges, int progress);
    // The story progress counted with the boss nodes inserted before it.
    static int RealLevelProgress(const Ranges& ranges, int level);
    // The mini-map's `count` entries around `progress`: story-progress values with -1 for boss
    // nodes, starting `currentIndex` entries before the one showing `progress`. The window is kept
    // inside the list; a count of 0 or less gives none.
    static std::vector<int> ListIndexLevel(const Ranges& ranges, int progress, int currentIndex, int count);

private:
    // The range of `level`, or none.
    static const Range* RangeOf(const Ranges& ranges, long long level);
    static bool IsBoss(const Ranges& ranges, long long level);
};
