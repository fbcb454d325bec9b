#include "engine/anim/ParticleSystem.h"

#include "engine/core/Time.h"

namespace engine {

namespace {
double Now(bool unscaled) { return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }
}  // namespace

void ParticleSystem::Play() {
    playing_ = true;
    startedAt_ = Now(useUnscaledTime);
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
    if (!playing_ || !gameObject() || !gameObject()->activeInHierarchy()) return false;
    return loop || Now(useUnscaledTime) - startedAt_ < static_cast<double>(duration);
}

}  // namespace engine
