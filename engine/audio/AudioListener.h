#pragma once
// The listener: a master volume over every source, and a global pause.
#include "engine/core/GameObject.h"

namespace engine {

class AudioListener : public Behaviour {
    ENGINE_COMPONENT(AudioListener)

    static float volume();
    static void set_volume(float v);  // clamped to [0, 1]
    // While paused no source advances (delays included); playing state is kept.
    static bool pause();
    static void set_pause(bool p);

    static void Reset();
};

}  // namespace engine
