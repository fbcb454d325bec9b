#pragma once
// Plumbing of the audio layer: the per-frame hook that ends finished sounds, the reset listener,
// the store of clips made in code, and the list of sources with sounds in flight.
#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}

namespace engine::audio {

// Registers the hook, the reset listener and the clip loader once; cheap afterwards.
void EnsureLayer();
AudioClip* KeepUntilReset(std::unique_ptr<AudioClip> clip);
// Sources with sounds in flight are checked every frame.
void Track(AudioSource* source);
// The clock sources run on: unscaled time, frozen while the listener is paused.
double Now();
// Listener pause toggled: shift the sources' clocks over the paused span.
void OnListenerPause(bool paused);

}  // namespace engine::audio
