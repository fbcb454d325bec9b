#pragma once
// Points the toon material's light at a target: every frame the direction from the object to
// `lightTarget` goes into the material's "_LightDir". The material is the shared one of the
// object's mesh, so every object drawn with it gets the same direction.
#include "engine/core/GameObject.h"
#include "engine/ui/Material.h"

class ToonUnlitFollow : public engine::Behaviour {
    ENGINE_COMPONENT(ToonUnlitFollow)
    engine::Ref<engine::Transform> lightTarget;

    // Found on first use and kept.
    engine::Material* ToonLitMat();
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override { lightTarget.Remap(map); }

    static constexpr const char* kLightDir = "_LightDir";

private:
    engine::Ref<engine::Material> toonLitMat_;
    bool looked_ = false;
};
