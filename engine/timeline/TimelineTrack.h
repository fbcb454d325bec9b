#pragma once
// One track of a timeline asset. A track names its output by a binding key (resolved by the
// director: an explicit binding, else the director's descendant of that name) and, for position
// tracks, a bone under that output's skeleton (an animator's avatar, else the object itself).
#include "engine/core/Json.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine {

enum class TrackType {
    Position = 0,    // keyframed local position of the output (or of its bone)
    Activation = 1,  // the output object is active inside its clips
    Audio = 2,       // clips are recorded as cues when the playhead reaches them
    Camera = 3,      // as audio: a recorded cue per shot
};

template <>
struct EnumTraits<TrackType> {
    static bool IsValid(long long v) { return v >= 0 && v <= 3; }
};

struct PositionKey {
    double time = 0.0;
    Vector3 position{0.f};

    static const FieldTable<PositionKey>& Fields();
};

// A span of a track: the active span of an activation track, a shot or a sound of a cue track.
struct TimelineClip {
    double start = 0.0;
    double end = 0.0;
    std::string name;

    static const FieldTable<TimelineClip>& Fields();
};

struct TimelineTrack {
    TrackType type = TrackType::Position;
    std::string binding;
    std::string bone;
    std::vector<PositionKey> keys;    // position tracks, in time order
    std::vector<TimelineClip> clips;  // activation and cue tracks

    static const FieldTable<TimelineTrack>& Fields();

    // The keyed local position at `t` (linear between keys, held before the first and after the
    // last); false when the track has no keys.
    bool Sample(double t, Vector3& out) const;
    // Sorts keys and clips, drops non-finite ones and orders each clip's ends; false with the
    // reason when the track cannot be used.
    bool Validate(std::string* why);
};

}  // namespace engine
