/*
 * Holds the master volume and the pause flag as one state shared by all listeners, and passes
 * pause changes on to the audio layer.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioLayer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
struct State {
    float volume = 1.f;
    bool paused = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

float AudioListener::volume() { return S().volume; }
void AudioListener::set_volume(float v) {
    audio::EnsureLayer();
    S().volume = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
bool AudioListener::pause() { return S().paused; }
void AudioListener::set_pause(bool p) {
    audio::EnsureLayer();
    // A repeated pause would overwrite the time the clock stands at, and a repeated resume would
    // shift the sources again.
    if (p == S().paused) return;
    audio::OnListenerPause(p);  // reads the clock before the flag changes
    S().paused = p;
}
void AudioListener::Reset() { S() = State{}; }

}  // namespace engine
