#pragma once
// A screen of particles drawn behind its layer's other screens; its particles ignore the pause.
#include "engine/anim/ParticleSystem.h"
#include "foundation/BaseUIMenu.h"

class EffectScreen : public KivFramework::UI::BaseUIMenu {
    ENGINE_COMPONENT(EffectScreen)
    engine::Ref<engine::ParticleSystem> vfx;

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override { vfx.Remap(map); }
};
