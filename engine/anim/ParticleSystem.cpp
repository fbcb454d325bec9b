#include "engine/anim/ParticleSystem.h"

#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    startedAt_ = Time::timeAsDouble();
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
    if (!playing_ || !gameObject() || !gameObject()->activeInHierarchy()) return false;
    return loop || Time::timeAsDouble() - startedAt_ < static_cast<double>(duration);
}

}  // namespace engine
