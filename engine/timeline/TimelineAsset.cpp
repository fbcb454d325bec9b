/*
 * Loads a timeline from JSON and hands it out only when it can be played. Load registers the
 * loader itself, so callers need no setup step. Validate both checks and repairs: it changes the
 * asset in place and stops at the first fault it cannot mend.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <cmath>

namespace engine {

const FieldTable<TimelineAsset>& TimelineAsset::Fields() {
    static const FieldTable<TimelineAsset> t{F("duration", &TimelineAsset::duration),
                                             F("tracks", &TimelineAsset::tracks)};
    return t;
}

bool TimelineAsset::Validate(std::string* why) {
    if (!std::isfinite(duration) || duration < 0.0) {
        if (why) *why = "duration";
        return false;
    }
    // Too long is cut, not refused: 5000 becomes 3600, whereas a negative length fails above.
    duration = std::min(duration, kMaxDuration);
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::string reason;
        if (!tracks[i].Validate(&reason)) {
            // The reason carries the path to the field: a second track without a binding gives
            // "tracks[1].binding".
            if (why) *why = "tracks[" + std::to_string(i) + "]." + reason;
            return false;
        }
    }
    return true;
}

TimelineAsset* TimelineAsset::Load(std::string_view path) {
    RegisterLoader();
    return Resources::Load<TimelineAsset>(path);
}

void TimelineAsset::RegisterLoader() {
    Resources::RegisterLoader("TimelineAsset", [](const Json& j, const std::string& path) -> std::unique_ptr<Object> {
        auto asset = std::make_unique<TimelineAsset>();
        ReadErrors errs;
        FromJson(j, *asset, &errs);
        asset->name = path;
        std::string why = errs.empty() ? std::string() : errs.First();
        // A read error skips validation, so the first error is the one logged.
        if (why.empty() && asset->Validate(&why)) return asset;
        Resources::LogBadField(path, why);
        return nullptr;
    });
}

}  // namespace engine
