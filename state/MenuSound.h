#pragma once
// One configured menu sound: which index it answers, its clip and settings, and the source the
// audio manager gives it at its first frame.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "foundation/MenuSoundIndex.h"

struct MenuSound {
    MenuSoundIndex soundIndex = MenuSoundIndex::None;
    engine::Ref<engine::AudioClip> clip;
    float volume = 0.7f;
    float pitch = 1.f;
    engine::Ref<engine::AudioSource> source;
    float valueSoundAdd = 1.f;  // the sound switch: 1 on, 0 off
};
