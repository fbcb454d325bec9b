#pragma once
// Seasonal head items of a fighter model: during the Christmas event a hat and/or horns are put
// on the model's head when the model is created.
#include "data/AssetHandle.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class CharacterSkinAdd : public engine::Behaviour {
    ENGINE_COMPONENT(CharacterSkinAdd)
    engine::Ref<engine::Transform> tranformHead;
    bool useNoelHat = false;
    bool useNoelHorn = false;
    engine::Vector3 positionAtHead{0.f};

    void Awake() override;
    // An instance of the template under the head, placed and turned; on the UI layer outside a
    // battle. Nothing without a head or a template.
    engine::GameObject* AddSkinHead(const PrefabHandle& tmpl, const engine::Vector3& positionAdd,
                                    const engine::Vector3& rotateAdd);
    void OnCloned(const engine::CloneMap& map) override { tranformHead.Remap(map); }
};
