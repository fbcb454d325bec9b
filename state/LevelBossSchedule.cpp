/*
 * Decides which story levels are boss levels from a list of (start, step) ranges, and maps story
 * progress onto a map where boss nodes are extra entries. FromLists turns two parallel lists into
 * the ranges; the other methods take that result as an argument and keep no state. RangeOf picks
 * the range that governs a level and IsBoss tests the level against it, which the mini-map window
 * relies on.
 */
#include "state/LevelBossSchedule.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <climits>

namespace {

// Clamps before narrowing, since a 64-bit result beyond the int limits would otherwise turn into a
// different number.
int ToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

LevelBossSchedule::Ranges LevelBossSchedule::FromLists(const std::vector<int>& start, const std::vector<int>& step) {
    Ranges out;
    const size_t n = std::min(start.size(), step.size());
    for (size_t i = 0; i < n; ++i) {
        if (out.size() == kMaxRanges) {
            engine::Debug::LogWarning("level_Boss: only the first " + std::to_string(kMaxRanges) + " ranges are used");
            break;
        }
        const bool seen = std::any_of(out.begin(), out.end(), [&](const Range& r) { return r.first == start[i]; });
        if (seen) {
            engine::Debug::LogWarning("level_Boss: start " + std::to_string(start[i]) + " given twice; the later one is ignored");
            continue;
        }
        out.emplace_back(start[i], step[i]);
    }
    return out;
}

// List order matters: the walk stops at the first start not below the level, so a smaller start
// placed later is not reached. With (15, 10) and (50, 20), level 50 still belongs to 15 and level
// 51 to 50.
const LevelBossSchedule::Range* LevelBossSchedule::RangeOf(const Ranges& ranges, long long level) {
    const Range* found = nullptr;
    for (const Range& r : ranges) {
        if (r.first >= level) break;
        found = &r;
    }
    return found;
}

bool LevelBossSchedule::IsBoss(const Ranges& ranges, long long level) {
    const Range* r = RangeOf(ranges, level);
    if (!r || r->first < 0) return false;
    const long long offset = level - r->first;
    // The offset is at least 1 because RangeOf only returns starts below the level, so the
    // remainder cannot be negative, even with a negative step. Level 36 from (15, 10) gives 21 %
    // 10 = 1, a boss.
    const long long rem = r->second == 0 ? offset : offset % r->second;
    return rem == 1;
}

bool LevelBossSchedule::IsLevelBoss(const Ranges& ranges, int level) { return IsBoss(ranges, level); }

bool LevelBossSchedule::IsPlayFirstBoss(const Ranges& ranges, int level) {
    if (ranges.empty()) return level > -1;
    return static_cast<long long>(ranges.front().first) + 1 < level;
}

int LevelBossSchedule::NextBossLevel(const Ranges& ranges, int progress) {
    const long long next = static_cast<long long>(progress) + 1;
    const long long firstStart = ranges.empty() ? -1 : ranges.front().first;
    const Range* r = RangeOf(ranges, next);
    if (!r) return ToInt(firstStart + 1);
    const long long b = r->first, a = r->second;
    // Whole steps passed, rounded down, so the first candidate can lie behind: progress 20 with
    // (15, 10) gives d = 0 and 16, and one more step gives 26.
    const long long d = a == 0 ? 0 : (next - b) / a;
    long long result = a * d + b + 1;
    if (result < next) result = a * (d + 1) + b + 1;
    return ToInt(result);
}

int LevelBossSchedule::RealLevelProgress(const Ranges& ranges, int level) {
    std::vector<Range> below;
    for (const Range& r : ranges)
        if (r.first < level) below.push_back(r);
    if (below.empty()) return level;
    auto div = [](long long x, long long y) { return y == 0 ? 0 : x / y; };
    // A span that does not divide evenly counts one more node; with a step of 0 the whole span is
    // the remainder.
    auto divUp = [](long long x, long long y) {
        if (y == 0) return x != 0 ? 1LL : 0LL;
        return x / y + (x % y != 0 ? 1 : 0);
    };
    const long long L = level;
    const Range& last = below.back();
    // With (15, 10) and (50, 20), level 60 gives 61 + 11 / 20 = 61; the span 35 / 10 rounded up
    // then adds 4, making 65.
    long long result = L + 1 + div(L + 1 - last.first, last.second);
    for (size_t i = 1; i < below.size(); ++i)
        result += divUp(static_cast<long long>(below[i].first) - below[i - 1].first, below[i - 1].second);
    return ToInt(result);
}

std::vector<int> LevelBossSchedule::ListIndexLevel(const Ranges& ranges, int progress, int currentIndex, int count) {
    if (count <= 0) return {};
    if (count > kMaxWindow) {
        engine::Debug::LogWarning("GetListIndexLevel: a window of " + std::to_string(count) + " is cut to " +
                                  std::to_string(kMaxWindow));
        count = kMaxWindow;
    }
    const long long first = std::max<long long>(static_cast<long long>(progress) - count, 0);
    std::vector<long long> values;
    values.reserve(static_cast<size_t>(2 * count + 1) * 2);
    for (long long i = 0; i < 2LL * count + 1; ++i) values.push_back(first + i);

    // Boss nodes go in at the positions the values had before any insertion, in ascending order,
    // as the mini-map draws them.
    std::vector<size_t> positions;
    // A boss node goes in front of value v when level v + 1 is a boss. For progress 15, index 1,
    // count 3 and (15, 10), 12 to 18 becomes 12, 13, 14, -1, 15 and so on; position steps back
    // from 4 to 3 and the window is 14, -1, 15.
    for (size_t i = 0; i < values.size(); ++i)
        if (IsBoss(ranges, values[i] + 1)) positions.push_back(i);
    for (size_t pos : positions) values.insert(values.begin() + static_cast<long>(pos), -1);

    long long position = 0;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == progress) {
            position = static_cast<long long>(i);
            break;
        }
    if (IsBoss(ranges, static_cast<long long>(progress) + 1) && position > 0) --position;

    long long start = position - currentIndex;
    const long long maxStart = static_cast<long long>(values.size()) - count;
    // The list has at least 2 * count + 1 entries, so maxStart stays positive and the clamp bounds
    // are in order.
    start = std::clamp<long long>(start, 0, maxStart);
    std::vector<int> out;
    out.reserve(static_cast<size_t>(count));
    for (long long i = start; i < start + count; ++i) out.push_back(ToInt(values[static_cast<size_t>(i)]));
    return out;
}
