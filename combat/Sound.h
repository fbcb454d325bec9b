#pragma once
// One sound of a fighter: its data and the audio source that plays it.
#include "data/SoundData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

class Sound {
public:
    SoundData soundData;
    engine::Ref<engine::AudioSource> source;

    void SetSource(engine::AudioSource* s, engine::AudioClip* clip);
    void SetSoundData(const SoundData& data) { soundData = data; }
    // Kills a running smooth stop, then plays from the start with the data's volume and pitch.
    void Play();
    void PlayOneshot();
    void PlayDelay(float seconds);
    void Stop();
    // Fades to silence over 0.4 s, then stops.
    void StopSmooth();
    void Pause();
    void Resume();
    bool IsPlay() const;

    static constexpr float kSmoothStopSeconds = 0.4f;

private:
    void ApplyVolumeAndPitch();
};
