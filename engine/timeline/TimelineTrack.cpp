/*
 * Holds the data of one track and finds the position at a given time. Validate drops unusable keys
 * and clips and sorts the rest, and Sample relies on that order, so keys changed later must be
 * validated again.
 */
#include "engine/timeline/TimelineTrack.h"

#include <algorithm>
#include <cmath>

namespace engine {

const FieldTable<PositionKey>& PositionKey::Fields() {
    static const FieldTable<PositionKey> t{F("time", &PositionKey::time), F("position", &PositionKey::position)};
    return t;
}

const FieldTable<TimelineClip>& TimelineClip::Fields() {
    static const FieldTable<TimelineClip> t{F("start", &TimelineClip::start), F("end", &TimelineClip::end),
                                            F("name", &TimelineClip::name)};
    return t;
}

const FieldTable<TimelineTrack>& TimelineTrack::Fields() {
    static const FieldTable<TimelineTrack> t{F("type", &TimelineTrack::type), F("binding", &TimelineTrack::binding),
                                             F("bone", &TimelineTrack::bone), F("keys", &TimelineTrack::keys),
                                             F("clips", &TimelineTrack::clips)};
    return t;
}

bool TimelineTrack::Sample(double t, Vector3& out) const {
    if (keys.empty()) return false;
    // Written as a negation so that a NaN time also takes the first key instead of reaching the
    // scan.
    if (!(t > keys.front().time)) {
        out = keys.front().position;
        return true;
    }
    if (t >= keys.back().time) {
        out = keys.back().position;
        return true;
    }
    // Few keys per track: a linear scan beats a search and allocates nothing.
    size_t i = 1;
    while (keys[i].time < t) ++i;
    // Here `t` lies strictly between the first and last key, so the scan stopped inside the array
    // with `a` before `t` and `b` at or after it. With keys at 0 and 2, a time of 0.5 gives a
    // factor of 0.25. Two keys at the same time make a jump: the earlier one holds at that
    // instant, the later one from just after it.
    const PositionKey& a = keys[i - 1];
    const PositionKey& b = keys[i];
    const double span = b.time - a.time;
    const float f = span > 0.0 ? static_cast<float>((t - a.time) / span) : 1.f;
    out = a.position + (b.position - a.position) * f;
    return true;
}

bool TimelineTrack::Validate(std::string* why) {
    if (binding.empty()) {
        if (why) *why = "binding";
        return false;
    }
    auto finite3 = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    // Non-finite times must go before sorting, since NaN breaks the ordering that the sort
    // requires.
    std::erase_if(keys, [&](const PositionKey& k) { return !std::isfinite(k.time) || !finite3(k.position); });
    std::stable_sort(keys.begin(), keys.end(), [](const PositionKey& a, const PositionKey& b) { return a.time < b.time; });
    std::erase_if(clips, [](const TimelineClip& c) { return !std::isfinite(c.start) || !std::isfinite(c.end); });
    for (auto& c : clips) {
        // A reversed clip is turned round and then cut at 0: from 2 to -1 becomes -1 to 2, then 0
        // to 2. Sorting comes afterwards because both steps can change the start.
        if (c.end < c.start) std::swap(c.start, c.end);
        c.start = std::max(c.start, 0.0);
        c.end = std::max(c.end, 0.0);
    }
    std::stable_sort(clips.begin(), clips.end(),
                     [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
    return true;
}

}  // namespace engine
