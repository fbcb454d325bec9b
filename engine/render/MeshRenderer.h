#pragma once
// A mesh drawn with material slots. Headless: only the slots are kept.
#include "engine/core/GameObject.h"
#include "engine/ui/Material.h"

#include <vector>

namespace engine {

class MeshRenderer : public Behaviour {
    ENGINE_COMPONENT(MeshRenderer)
    std::vector<Ref<Material>> sharedMaterials;

    // Every slot takes `m`.
    void SetAllMaterials(Material* m) {
        for (auto& slot : sharedMaterials) slot = m;
    }
};

}  // namespace engine
