#pragma once
// Stand-in for a skinned mesh of a fighter model: only the material slots, which skins replace.
#include "data/AssetHandle.h"
#include "engine/core/GameObject.h"

#include <vector>

class SkinnedMeshRenderer : public engine::Behaviour {
    ENGINE_COMPONENT(SkinnedMeshRenderer)
    // Each slot names a material by its path below "CharMaterials/".
    std::vector<MaterialHandle> materials;
};
