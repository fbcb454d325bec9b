/*
 * Keeps playback as a flag and two clock times, and answers queries by comparing them with the
 * current time, so nothing here runs per frame. Play stamps the start, and Stop turns what is left
 * into a fixed end time. Play, Stop and Clear share one tree walk, and each system reached reads
 * its own clock, scaled or unscaled.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
double Now(bool unscaled) { return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }
}  // namespace

template <typename F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren || !gameObject()) return;
    // Walked in place, inactive objects included: effects start and stop on every hit, and the
    // calls only touch particle state, never the hierarchy.
    auto walk = [this, &f](const GameObject& go, auto& self) -> void {
        // The walk begins at this system's own object, so without the test against this it would
        // be called twice.
        for (const auto& c : go.components())
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && ps != this) f(*ps);
        for (const auto& ch : go.children()) self(*ch, self);
    };
    walk(*gameObject(), walk);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        ps.emitting_ = true;
        ps.startedAt_ = Now(ps.useUnscaledTime);
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& ps) {
        const double now = Now(ps.useUnscaledTime);
        // Decided before the flag drops, since isEmitting reads it. The last particle is born now,
        // or at the end of the duration if emission ran out earlier. Started at 10 with duration 2
        // and lifetime 3, a stop at 11 gives 14, and a stop at 13 gives 15.
        if (ps.isEmitting())
            ps.particlesUntil_ = now + std::max(ps.startLifetime, 0.f);
        else if (!ps.loop && ps.emitting_)
            ps.particlesUntil_ = ps.startedAt_ + ps.duration + std::max(ps.startLifetime, 0.f);
        ps.emitting_ = false;
        if (clear) ps.particlesUntil_ = -1.0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        ps.particlesUntil_ = -1.0;
        // A system still emitting makes new particles from now on.
        if (ps.emitting_) ps.startedAt_ = std::max(ps.startedAt_, Now(ps.useUnscaledTime) - ps.duration);
    });
}

bool ParticleSystem::isEmitting() const {
    if (!emitting_ || !gameObject() || !gameObject()->activeInHierarchy()) return false;
    return loop || Now(useUnscaledTime) - startedAt_ < static_cast<double>(duration);
}

bool ParticleSystem::isPlaying() const {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return false;
    if (isEmitting()) return true;
    const double now = Now(useUnscaledTime);
    // The flag stays set when a one-shot system runs out by itself, so its last particles are
    // timed from the start; after Stop the stored end time decides.
    if (emitting_ && !loop && now < startedAt_ + duration + std::max(startLifetime, 0.f)) return true;
    return now < particlesUntil_;
}

}  // namespace engine
