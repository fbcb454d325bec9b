#pragma once
// A particle effect that hides itself when its particles stop, or after a fixed time when it has
// an object to show instead. The player's fighter in an event skin sees the event variant.
#include "combat/BaseEffect.h"
#include "data/SoundIndex.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/tasks/Routine.h"

#include <vector>

class ParticleEffect : public BaseEffect {
    ENGINE_COMPONENT(ParticleEffect)
    engine::Ref<engine::ParticleSystem> particleObj;
    engine::Ref<engine::ParticleSystem> particleEventObj;
    engine::Ref<engine::ParticleSystem> curPS;
    engine::Ref<engine::GameObject> objEffect;
    float durationHideEffect = 1.f;
    SoundIndex sfx = SoundIndex::None;
    std::vector<engine::Ref<engine::GameObject>> particleStone;

    void StartEffect(BaseCharacter* newOwner) override;
    // Stone tint: nothing to tint headless.
    void SetColorStone() {}
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine HideLater(float seconds);
    engine::Routine HideWhenStopped();
};
