/*
 * Makes clips that are only a name, a length and a format, either in code or from JSON. The two
 * routes treat a bad length differently: the constructor forces it into range, while the loader
 * rejects the file. Clips made through Create are owned by the audio layer's store, so callers get
 * a plain pointer.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioLayer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {

AudioClip::AudioClip(std::string n, float len) : name(std::move(n)) {
    // NaN has to be caught first, because clamp would let it through.
    length = std::isfinite(len) ? std::clamp(len, 0.f, kMaxLength) : 0.f;
    (void)RecordedName(name);  // recorded while the clip loads, so playing it later records nothing new
}

AudioClip* AudioClip::Create(std::string n, float len) {
    return audio::KeepUntilReset(std::make_unique<AudioClip>(std::move(n), len));
}

AudioClip* AudioClip::Load(std::string_view path) {
    audio::EnsureLayer();
    RegisterLoader();
    return Resources::Load<AudioClip>(path);
}

void AudioClip::RegisterLoader() {
    Resources::RegisterLoader("AudioClip", [](const Json& j, const std::string& path) -> std::unique_ptr<Object> {
        auto it = j.find("length");
        if (it == j.end() || !it->is_number()) {
            Resources::LogBadField(path, "length");
            return nullptr;
        }
        const double len = it->get<double>();
        // Checked as a double, before the narrowing to float.
        if (!std::isfinite(len) || len < 0.0 || len > kMaxLength) {
            Resources::LogBadField(path, "length");
            return nullptr;
        }
        // The default name is the last part of the path: "sfx/ui/click" gives "click" unless the
        // file has a name string.
        const auto slash = path.find_last_of('/');
        std::string n = slash == std::string::npos ? path : path.substr(slash + 1);
        if (auto nt = j.find("name"); nt != j.end() && nt->is_string()) n = nt->get<std::string>();
        auto clip = std::make_unique<AudioClip>(n, static_cast<float>(len));
        // Frequency and channels are optional: a wrong type or an out-of-range number keeps the
        // default instead of failing the load.
        if (auto f = j.find("frequency"); f != j.end() && f->is_number_integer()) {
            const auto v = f->get<long long>();
            if (v > 0 && v <= 384000) clip->frequency = static_cast<int>(v);
        }
        if (auto c = j.find("channels"); c != j.end() && c->is_number_integer()) {
            const auto v = c->get<long long>();
            if (v > 0 && v <= 8) clip->channels = static_cast<int>(v);
        }
        return clip;
    });
}

}  // namespace engine
