#pragma once
// What the shared values (state/GlobalInfo) and the player record reach of the battle, a layer
// above: the fighter, the effect pools and the battle manager. Each owner in combat/ wires its
// hooks when its code is linked in (a static initialiser in its source); without a fighter or a
// battle there is nothing to reach. Unset: no sound, nothing spawned, no battle to unload, and a
// battle counts as ready.
#include "data/SoundIndex.h"
#include "engine/math/Math.h"
#include "engine/tasks/Routine.h"
#include "state/StateID.h"

#include <functional>

namespace KivFramework {
class PooledObject;
}
class BaseCharacter;
class CashDropPickup;

struct CombatHooks {
    // ---- The fighter (combat/BaseCharacter) ----
    // The state of the fighter's opponent; NullStateID without one.
    static inline std::function<StateID(const BaseCharacter& fighter)> OpponentState;
    // Plays the sound on the fighter's own audio handle; nothing without one.
    static inline std::function<void(BaseCharacter& fighter, SoundIndex sound)> PlaySound;
    // The fighter's horizontal attack direction.
    static inline std::function<engine::Vector2(BaseCharacter& fighter)> AttackDirection;

    // ---- The pools (combat/PoolManager, combat/CashDropPickup) ----
    // The next pooled copy of the owner's object `objectId`; null when the owner has no such pool.
    static inline std::function<KivFramework::PooledObject*(const BaseCharacter& owner, int objectId)>
        SpawnPooled;
    // Starts a spawned skill or effect for its owner; any other pooled object is left as it is.
    static inline std::function<void(KivFramework::PooledObject& spawned, BaseCharacter& owner)> StartPooled;
    // The spawned object as a cash pickup; null when it is not one.
    static inline std::function<CashDropPickup*(KivFramework::PooledObject* spawned)> AsCashDropPickup;

    // ---- The battle (combat/BattleManager) ----
    // Pools the cash pickups of the current enemy.
    static inline std::function<void()> CacheBoosterObject;
    // Takes the fighters and the battle down; the routine ends when that is done.
    static inline std::function<engine::Routine()> UnloadBattle;
    // The battle's stage, camera and fighters are ready.
    static inline std::function<bool()> IsBattleInited;
};
