#pragma once
// A sound player on an object. Playback runs on unscaled time (the game's time scale does not
// slow sounds), at |pitch| times real speed; a non-looping sound plays for length / |pitch|
// seconds and then ends by itself (recorded as End in the frame it is found finished).
// PlayOneShot sounds overlap each other and the main sound; Stop, Pause and UnPause act on all of
// them. A disabled or inactive source cannot play, and stops when disabled.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {

class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource)

    Ref<AudioClip> clip;
    bool mute = false;          // plays at volume 0
    bool playOnAwake = true;    // plays the clip when enabled

    AudioSource() = default;
    // Settings only: a copy starts silent.
    AudioSource(const AudioSource& o);

    float volume() const { return volume_; }
    void set_volume(float v);   // [0, 1]
    float pitch() const { return pitch_; }
    void set_pitch(float p);    // [-3, 3]
    bool loop() const { return loop_; }
    void set_loop(bool l);

    // Restarts the main sound from the start.
    void Play();
    // The main sound starts after `delay` seconds (isPlaying is true meanwhile).
    void PlayDelayed(float delay);
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.f);
    void Stop();
    void Pause();
    void UnPause();

    // A sound (main or one-shot) is playing or waiting on its delay; false while paused.
    bool isPlaying() const;
    bool isPaused() const;
    // Waiting on a PlayDelayed delay.
    bool isScheduled() const;
    // Position in the main clip (seconds); 0 when stopped.
    float time() const;
    void set_time(float t);
    int activeOneShots() const;
    // What a listener hears: 0 when muted, else volume times the listener volume.
    float effectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;

    // Internal (the audio layer): records and drops finished sounds; false when none is left.
    bool Sweep();
    void ShiftClock(double seconds);

private:
    struct Voice {
        Ref<AudioClip> clip;
        RecordedName clipName;  // kept once for the run: a voice costs no string
        float length = 0.f;
        double basePos = 0.0;   // clip seconds at baseTime
        double baseTime = 0.0;  // when it (re)starts advancing; later than now while delayed
        double delayLeft = 0.0; // kept while paused
        bool running = true;
        bool oneShot = false;
        float volumeScale = 1.f;
    };
    double Position(const Voice& v, double now) const;
    bool Sounding(const Voice& v, double now) const;
    void Rebase(double now);
    void Record(AudioAction action, RecordedName clipName, float volume, float delay = 0.f) const;
    bool CanPlay(const char* what) const;
    Voice* Main();
    const Voice* Main() const;

    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    // Pooled: a source made during play (a skill's) takes its voice list without the heap.
    PooledVector<Voice> voices_;
};

}  // namespace engine
