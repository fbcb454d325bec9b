/*
 * Ties a sound's settings to an engine audio source and drives playback through it. The source is
 * fetched from its reference on every call, and a null one makes the call do nothing. Each start
 * writes volume and pitch again from soundData, which also undoes a volume left low by a fade.
 */
#include "combat/Sound.h"

#include "engine/tween/Tween.h"

// Looping is read from soundData only here, so the data must be set before the source.
void Sound::SetSource(engine::AudioSource* s, engine::AudioClip* clip) {
    source = s;
    if (!s) return;
    s->clip = clip;
    s->set_loop(soundData.isLoop);
    s->set_volume(soundData.volume);
}

void Sound::ApplyVolumeAndPitch() {
    engine::AudioSource* s = source.get();
    if (!s) return;
    s->set_volume(soundData.volume);
    s->set_pitch(soundData.pitch);
}

void Sound::Play() {
    engine::AudioSource* s = source.get();
    if (!s) return;
    // A fade still running would pull the new playback down to silence and then stop it.
    engine::Tween::KillTarget(s);
    ApplyVolumeAndPitch();
    s->Play();
}

void Sound::PlayOneshot() {
    engine::AudioSource* s = source.get();
    if (!s) return;
    ApplyVolumeAndPitch();
    if (engine::AudioClip* clip = s->clip.get()) s->PlayOneShot(clip);
}

void Sound::PlayDelay(float seconds) {
    engine::AudioSource* s = source.get();
    if (!s) return;
    ApplyVolumeAndPitch();
    s->PlayDelayed(seconds);
}

void Sound::Stop() {
    if (engine::AudioSource* s = source.get()) s->Stop();
}

void Sound::StopSmooth() {
    engine::AudioSource* s = source.get();
    if (!s) return;
    engine::Tween::KillTarget(s);
    // The callbacks hold a Ref and test it, since the source may be destroyed during the fade.
    // SetTarget is what lets KillTarget find this tween.
    engine::Ref<engine::AudioSource> ref(s);
    engine::Tween::To([ref] { return ref ? ref->volume() : 0.f; },
                      [ref](float v) {
                          if (ref) ref->set_volume(v);
                      },
                      0.f, kSmoothStopSeconds)
        .SetTarget(s)
        .OnComplete([ref] {
            if (ref) ref->Stop();
        });
}

void Sound::Pause() {
    if (engine::AudioSource* s = source.get()) s->Pause();
}

void Sound::Resume() {
    if (engine::AudioSource* s = source.get()) s->UnPause();
}

bool Sound::IsPlay() const {
    const engine::AudioSource* s = source.get();
    return s && s->isPlaying();
}
