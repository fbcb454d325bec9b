#pragma once
// Stand-in for a skinned mesh of a fighter model: only the material slots, which skins replace.
// The headless render target draws it as a box around the bones it hangs from, in the colour of
// its last slot's material (inset a little per mesh of the same bone, so each one shows).
#include "data/AssetHandle.h"
#include "engine/core/GameObject.h"
#include "engine/render/Drawable.h"

#include <vector>

class SkinnedMeshRenderer : public engine::Behaviour, public engine::Drawable {
    ENGINE_COMPONENT(SkinnedMeshRenderer)
    // Each slot names a material by its path below "CharMaterials/".
    std::vector<MaterialHandle> materials;

    bool GetDrawBox(engine::Vector3& worldMin, engine::Vector3& worldMax, engine::Color& color) const override;
};
