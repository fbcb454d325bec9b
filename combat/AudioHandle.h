#pragma once
// MINIMAL SEAM: a fighter's own sound component as the shared values reach it. The fighter sound
// component replaces this header; until then a play is only recorded.
#include "data/SoundIndex.h"
#include "engine/core/GameObject.h"

#include <vector>

class AudioHandle : public engine::Behaviour {
    ENGINE_COMPONENT(AudioHandle)
    // Every operation does nothing while set.
    bool isMute = false;

    // Plays the fighter's first sound with that index.
    void PlaySound(SoundIndex index) {
        if (isMute) return;
        playedSounds.push_back(index);
    }
    std::vector<SoundIndex> playedSounds;
};
