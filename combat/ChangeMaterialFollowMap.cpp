#include "combat/ChangeMaterialFollowMap.h"

#include "combat/BattleManager.h"

void ChangeMaterialFollowMap::OnEnable() {
    engine::MeshRenderer* mesh = meshRenderer.get();
    if (!mesh || !BattleManager::IsInstanceValid()) return;
    // No stage colour chosen yet: the prop keeps its own.
    if (engine::Material* m = BattleManager::I()->materialMap.get()) mesh->SetAllMaterials(m);
}
