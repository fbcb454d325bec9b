#pragma once
// A particle system as a timed state: Play starts it, and it stops playing by itself `duration`
// seconds of game time (or unscaled time) later unless it loops. No particles.
#include "engine/core/GameObject.h"

namespace engine {

class ParticleSystem : public Behaviour {
    ENGINE_COMPONENT(ParticleSystem)

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o)
        : Behaviour(o), duration(o.duration), loop(o.loop), useUnscaledTime(o.useUnscaledTime) {}

    float duration = 1.f;
    bool loop = false;
    // Runs on unscaled time (it keeps playing while the game is paused).
    bool useUnscaledTime = false;

    void Play();
    void Stop();
    // False once the duration is over, when stopped, or when its object is inactive.
    bool isPlaying() const;

private:
    bool playing_ = false;
    double startedAt_ = 0.0;
};

}  // namespace engine
