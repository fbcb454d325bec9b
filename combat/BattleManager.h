#pragma once
// MINIMAL SEAM: the battle owner as the player record, the shared values and the fighters reach
// it. The battle manager replaces this header; until then whoever builds a battle sets the
// fighters, the touch rig, the loaded override clips and the stage bounds, and unloading is only
// counted.
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/tasks/Routine.h"
#include "foundation/SingletonComponent.h"

#include <vector>

class BaseCharacter;

class BattleManager : public KivFramework::SingletonComponent<BattleManager> {
    ENGINE_COMPONENT(BattleManager)
    // The fighters of the current battle; none outside a battle.
    engine::Ref<BaseCharacter> playerCharacter;
    engine::Ref<BaseCharacter> enemyCharacter;
    BaseCharacter* PlayerCharacter() const { return playerCharacter.get(); }
    BaseCharacter* EnemyCharacter() const { return enemyCharacter.get(); }
    // The fighters' models, handed over by the fighters as they are built.
    engine::Ref<engine::GameObject> playerObject;
    engine::Ref<engine::GameObject> enemyObject;
    void SetPlayerObject(engine::GameObject* model) { playerObject = model; }
    void SetEnemyObject(engine::GameObject* model) { enemyObject = model; }
    // Clips loaded for this battle that replace the models' clips of the same name.
    std::vector<engine::Ref<engine::AnimationClip>> characterOverrideAnimation;
    // The touch-control rig; the player's commands are read only while it is active.
    engine::Ref<engine::GameObject> GameInputController;
    bool showNameBoard = true;
    // A battle is loaded (fighter extras outside one are shown in the menus' UI layer).
    bool isInBattle = false;
    // The stage's limits; the shadows sit on its lowest y.
    engine::Bounds2D MapBound{{0.f, 0.f}, {100.f, 0.f}};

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

    void OnCloned(const engine::CloneMap& map) override;
};
