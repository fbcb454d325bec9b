#pragma once
// A particle system as a timed state, no particles. Play starts emitting; a non-looping system
// emits for `duration` seconds of game time. It counts as playing while it emits and, after that
// or after Stop, until the last particle's lifetime (`startLifetime`) has run out; Clear drops the
// live particles at once. Play and Stop reach the child systems when asked.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

class ParticleSystem : public Behaviour {
    ENGINE_COMPONENT(ParticleSystem)

    ParticleSystem() = default;
    // Settings only: a copy starts stopped.
    ParticleSystem(const ParticleSystem& o)
        : Behaviour(o), duration(o.duration), loop(o.loop), startLifetime(o.startLifetime), startSize(o.startSize),
          useUnscaledTime(o.useUnscaledTime) {}

    float duration = 1.f;
    bool loop = false;
    float startLifetime = 0.f;
    // The main module's start size (x drives a beam's length).
    Vector3 startSize{1.f};
    // Runs on unscaled time (it keeps playing while the game is paused).
    bool useUnscaledTime = false;

    void Play(bool withChildren = true);
    // Stops emitting; particles already out live on unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // False when it neither emits nor has live particles, or when its object is inactive.
    bool isPlaying() const;
    bool isEmitting() const;

private:
    template <typename F>
    void ForTree(bool withChildren, F&& f);
    bool emitting_ = false;
    double startedAt_ = 0.0;
    // Game time at which the last live particle dies.
    double particlesUntil_ = -1.0;
};

}  // namespace engine
