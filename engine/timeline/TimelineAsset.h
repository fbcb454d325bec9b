#pragma once
// A timeline as data: a length and its tracks. Loaded from "<path>.json"
// ({"$class": "TimelineAsset", "duration": 3.5, "tracks": [...]}).
#include "engine/resources/Resources.h"
#include "engine/timeline/TimelineTrack.h"

#include <string_view>
#include <vector>

namespace engine {

class TimelineAsset : public ScriptableObject {
public:
    double duration = 0.0;
    std::vector<TimelineTrack> tracks;

    static const FieldTable<TimelineAsset>& Fields();

    // Clamps the duration into [0, kMaxDuration] and validates every track; false with the reason
    // when the asset cannot be used.
    bool Validate(std::string* why = nullptr);

    // Resources::Load of "<path>" with the loader registered; nullptr when missing or unusable.
    static TimelineAsset* Load(std::string_view path);
    static void RegisterLoader();

    static constexpr double kMaxDuration = 3600.0;
};

}  // namespace engine
