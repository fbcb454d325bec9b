/*
 * Lists an intro's stored fields and checks an intro in order: the timeline's own rules, its
 * length, then the binding of each track. Validate stops at the first failure and, if why is not
 * null, writes the path of the offending field there.
 */
#include "data/IntroSceneData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

#include <algorithm>

const engine::FieldTable<IntroSceneData>& IntroSceneData::Fields() {
    using R = IntroSceneData;
    static const engine::FieldTable<R> t{DX_FIELD(R, timeline), DX_FIELD(R, isIntroForBoss),
                                         DX_FIELD(R, colorSkyWhenGrey), DX_FIELD(R, props)};
    return t;
}

bool IntroSceneData::Validate(std::string* why) {
    std::string reason;
    if (!timeline.Validate(&reason)) {
        if (why) *why = "timeline." + reason;
        return false;
    }
    // An intro that outlasts any battle would keep a knock-out from ever ending the match.
    if (timeline.duration <= 0.0 || timeline.duration > kMaxSeconds) {
        if (why) *why = "timeline.duration";
        return false;
    }
    for (size_t i = 0; i < timeline.tracks.size(); ++i) {
        const std::string& b = timeline.tracks[i].binding;
        // P1 and the camera are always known. In a boss intro P2 is not, and passes only if props
        // lists it, as other names must.
        const bool known = b == kBindingP1 || b == kBindingCamera || (b == kBindingP2 && !isIntroForBoss) ||
                           std::find(props.begin(), props.end(), b) != props.end();
        if (!known) {
            if (why) *why = "timeline.tracks[" + std::to_string(i) + "].binding";
            return false;
        }
    }
    return true;
}
