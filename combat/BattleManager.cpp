#include "combat/BattleManager.h"

#include "combat/BaseCharacter.h"

void BattleManager::OnCloned(const engine::CloneMap& map) {
    playerCharacter.Remap(map);
    enemyCharacter.Remap(map);
    playerObject.Remap(map);
    enemyObject.Remap(map);
    GameInputController.Remap(map);
}
