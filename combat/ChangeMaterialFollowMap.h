#pragma once
// A prop on the stage that takes the stage's current material whenever its object is enabled.
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

class ChangeMaterialFollowMap : public engine::Behaviour {
    ENGINE_COMPONENT(ChangeMaterialFollowMap)
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override { meshRenderer.Remap(map); }
};
