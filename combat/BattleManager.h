#pragma once
// MINIMAL SEAM: the battle owner's fighters as the player record reaches them. The battle manager
// replaces this header.
#include "foundation/SingletonComponent.h"

class BaseCharacter;

class BattleManager : public KivFramework::SingletonComponent<BattleManager> {
    ENGINE_COMPONENT(BattleManager)
    // The enemy's fighter of the current battle; none outside a battle.
    BaseCharacter* EnemyCharacter() const { return nullptr; }
};
