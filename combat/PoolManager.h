#pragma once
// MINIMAL SEAM: the battle pools as the player record reaches them. The pool manager replaces this
// header; until then a call is only counted.
#include "foundation/SingletonComponent.h"

class BaseCharacter;

class PoolManager : public KivFramework::SingletonComponent<PoolManager> {
    ENGINE_COMPONENT(PoolManager)
    // Prepares the cash-drop pickup for a fighter.
    void CacheBoosterObject(BaseCharacter* fighter) {
        ++cacheBoosterObjectCalls;
        lastCacheBoosterFighter = fighter;
    }
    int cacheBoosterObjectCalls = 0;
    BaseCharacter* lastCacheBoosterFighter = nullptr;
};
