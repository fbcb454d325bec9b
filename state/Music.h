#pragma once
// One configured music track: which index it answers, its clip and settings, and the looping
// source the audio manager gives it at its first frame.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "foundation/MusicIndex.h"

struct Music {
    MusicIndex musicIndex = MusicIndex::None;
    engine::Ref<engine::AudioClip> clip;
    float volume = 1.f;
    float pitch = 1.f;
    engine::Ref<engine::AudioSource> source;
    float valueAddVolume = 1.f;  // the music switch: 1 on, 0 off
};
