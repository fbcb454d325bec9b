#pragma once
// A named sound handle with a length in seconds. Headless: no samples. Loaded from "<path>.json"
// ({"$class": "AudioClip", "length": 1.25}) through AudioClip::Load, or made in code.
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace engine {

class AudioClip : public Object {
public:
    AudioClip() = default;
    AudioClip(std::string n, float lengthSeconds);
    ~AudioClip() override = default;

    std::string name;
    float length = 0.f;  // seconds, >= 0
    int frequency = 44100;
    int channels = 2;

    // Kept alive until the next engine reset.
    static AudioClip* Create(std::string name, float lengthSeconds);
    // Resources::Load with the clip loader registered; nullptr when missing.
    static AudioClip* Load(std::string_view path);
    static void RegisterLoader();

    static constexpr float kMaxLength = 3600.f;
};

}  // namespace engine
