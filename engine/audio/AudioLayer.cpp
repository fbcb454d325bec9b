/*
 * Ties the audio sources to the engine loop: an update hook ends finished sounds, and a reset
 * listener empties the state kept here. A source enters the live list through Track and leaves it
 * when its sweep reports no voices left. Positions are timed on one clock, which stands still
 * while the listener is paused.
 */
#include "engine/audio/AudioLayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <vector>

namespace engine::audio {
namespace {

struct State {
    std::vector<std::unique_ptr<AudioClip>> clips;
    std::vector<Ref<AudioSource>> live;
    double pausedAt = 0.0;
};
State& S() {
    static State s;
    return s;
}

void SweepAll() {
    auto& live = S().live;
    // Compacted in place: a frame with sounds in flight allocates nothing.
    const size_t n = live.size();
    // Counts the survivors written so far; it never passes i, so no unread entry is overwritten.
    size_t keep = 0;
    for (size_t i = 0; i < n; ++i) {
        AudioSource* s = live[i].get();
        if (s && s->Sweep()) live[keep++] = live[i];
    }
    // Sources tracked while sweeping stay.
    for (size_t i = n; i < live.size(); ++i) live[keep++] = live[i];
    live.resize(keep);
}

}  // namespace

void EnsureLayer() {
    static const bool once = [] {
        Engine::AddHook(Phase::Update, [] { SweepAll(); }, /*persistent=*/true);
        Engine::AddResetListener([] {
            S().live.clear();
            S().clips.clear();
            S().pausedAt = 0.0;
            AudioListener::Reset();
            AudioRecorder::Clear();
            AudioClip::RegisterLoader();
        });
        AudioClip::RegisterLoader();
        return true;
    }();
    (void)once;
}

AudioClip* KeepUntilReset(std::unique_ptr<AudioClip> clip) {
    EnsureLayer();
    AudioClip* raw = clip.get();
    // The store owns the clip, so the returned pointer is good until a reset clears the store.
    if (raw) S().clips.push_back(std::move(clip));
    return raw;
}

void Track(AudioSource* source) {
    EnsureLayer();
    // A source is listed once however many voices it has; a second entry would shift its clock
    // twice after a pause.
    for (auto& r : S().live)
        if (r.get() == source) return;
    S().live.emplace_back(source);
}

double Now() { return AudioListener::pause() ? S().pausedAt : Time::unscaledTimeAsDouble(); }

void OnListenerPause(bool paused) {
    const double now = Time::unscaledTimeAsDouble();
    if (paused) {
        S().pausedAt = now;
        return;
    }
    // Paused at 10 and resumed at 25, the span is 15: a voice that began at 8 moves to 23 and is
    // still 2 seconds in.
    const double span = now - S().pausedAt;
    for (auto& r : S().live)
        if (r) r->ShiftClock(span);
}

}  // namespace engine::audio
