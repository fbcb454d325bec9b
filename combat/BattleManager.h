#pragma once
// MINIMAL SEAM: the battle owner as the player record and the shared values reach it. The battle
// manager replaces this header; until then unloading is only counted and readiness is set by
// whoever builds the battle.
#include "combat/BaseCharacter.h"
#include "engine/tasks/Routine.h"
#include "foundation/SingletonComponent.h"

class BattleManager : public KivFramework::SingletonComponent<BattleManager> {
    ENGINE_COMPONENT(BattleManager)
    // The fighters of the current battle; none outside a battle.
    BaseCharacter* PlayerCharacter() const { return playerCharacter.get(); }
    BaseCharacter* EnemyCharacter() const { return enemyCharacter.get(); }
    engine::Ref<BaseCharacter> playerCharacter;
    engine::Ref<BaseCharacter> enemyCharacter;

    // The current battle is a boss level.
    bool IsLevelHasBoss() const { return isLevelHasBoss; }
    void SetLevelHasBoss(bool value) { isLevelHasBoss = value; }
    bool isLevelHasBoss = false;

    // The battle manager and the battle camera exist and the camera has finished its set-up.
    static bool IsInited() { return inited; }
    static inline bool inited = false;

    // Ends the current battle (a step-wise task).
    engine::Routine UnloadBattle() {
        ++unloadBattleCalls;
        co_return;
    }
    int unloadBattleCalls = 0;
};
