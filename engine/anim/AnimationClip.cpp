/*
 * Turns JSON into animation clips that playback can rely on. Load registers the loader and asks
 * Resources for the path; the loader reads the fields, supplies a missing name and runs Validate,
 * and a failure at any step is logged and yields no clip.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>

namespace engine {

const FieldTable<AnimationEvent>& AnimationEvent::Fields() {
    static const FieldTable<AnimationEvent> t{F("time", &AnimationEvent::time),
                                              F("functionName", &AnimationEvent::functionName),
                                              F("stringParameter", &AnimationEvent::stringParameter)};
    return t;
}

const FieldTable<AnimationClip>& AnimationClip::Fields() {
    static const FieldTable<AnimationClip> t{F("name", &AnimationClip::name), F("length", &AnimationClip::length),
                                             F("loop", &AnimationClip::loop), F("events", &AnimationClip::events)};
    return t;
}

bool AnimationClip::Validate(std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (name.empty()) return fail("a clip has no name");
    if (!std::isfinite(length) || length < 0.f) return fail("clip '" + name + "' has a bad length");
    // The length is capped before the events are clamped to it: a clip of 700 seconds becomes 600,
    // and its event at 650 moves to 600.
    length = std::min(length, kMaxLength);
    for (auto& e : events) {
        if (!std::isfinite(e.time)) return fail("clip '" + name + "' has an event with a bad time");
        if (e.functionName.empty()) return fail("clip '" + name + "' has an event without a function");
        e.time = std::clamp(e.time, 0.f, length);
    }
    // The stable sort keeps events with equal times in their stored order, which is also the order
    // they fire in.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return true;
}

AnimationClip* AnimationClip::Load(std::string_view path) {
    RegisterLoader();
    return Resources::Load<AnimationClip>(path);
}

void AnimationClip::RegisterLoader() {
    Resources::RegisterLoader("AnimationClip", [](const Json& j, const std::string& path) -> std::unique_ptr<Object> {
        auto clip = std::make_unique<AnimationClip>();
        ReadErrors errs;
        FromJson(j, *clip, &errs);
        if (!errs.empty()) {
            Resources::LogBadField(path, errs.First());
            return nullptr;
        }
        // Runs before Validate, which refuses an empty name. A path of "hero/run" gives "run"; a
        // path without a slash is used whole.
        if (clip->name.empty()) {
            const auto slash = path.find_last_of('/');
            clip->name = slash == std::string::npos ? path : path.substr(slash + 1);
        }
        std::string why;
        if (!clip->Validate(&why)) {
            Resources::LogBadField(path, why);
            return nullptr;
        }
        return clip;
    });
}

int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps values above 127 from being sign-extended into the hash, and
    // the unsigned multiplication wraps by definition.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
