#pragma once
// An animation clip as data: name, length in seconds, loop flag and events at times. Headless: no
// poses. Loaded from "<path>.json" ({"$class": "AnimationClip", ...}) or held in a controller.
#include "engine/core/Json.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {

// Sent by name to the animated object when the playhead crosses `time` (seconds into the clip).
struct AnimationEvent {
    float time = 0.f;
    std::string functionName;
    std::string stringParameter;

    static const FieldTable<AnimationEvent>& Fields();
};

class AnimationClip : public Object {
public:
    std::string name;
    float length = 0.f;
    bool loop = false;
    std::vector<AnimationEvent> events;  // kept sorted by time

    static const FieldTable<AnimationClip>& Fields();

    // Sorts the events, clamps them into [0, length] and the length into [0, kMaxLength];
    // false (with the reason) when the clip cannot be used: no name or a non-finite value.
    bool Validate(std::string* why = nullptr);

    // Resources::Load of "<path>" with the clip loader registered; nullptr when missing.
    static AnimationClip* Load(std::string_view path);
    static void RegisterLoader();

    static constexpr float kMaxLength = 600.f;
};

// The engine's state-name hash (32-bit FNV-1a of the bytes, as a signed int).
int StringToHash(std::string_view name);

}  // namespace engine
