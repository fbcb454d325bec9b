#pragma once
// MINIMAL SEAM: the battle pools as the player record and the shared values reach them. The pool
// manager replaces this header; until then caching the pickup is only counted, and the pools to
// spawn from are registered by whoever builds the battle.
#include "engine/core/Debug.h"
#include "foundation/ObjectPool.h"
#include "foundation/PooledObject.h"
#include "foundation/SingletonComponent.h"

#include <map>
#include <string>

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

    // Template -> its pool.
    std::map<const KivFramework::PooledObject*, engine::Ref<KivFramework::ObjectPool>> mObjectPool;
    // Fighter id -> (object id -> template).
    std::map<int, std::map<int, engine::Ref<KivFramework::PooledObject>>> mSceneObjectCacheMapping;

    // An instance from the pool registered for (fighter id, object id); nullptr, logged, when that
    // pair was never cached or its pool is gone.
    KivFramework::PooledObject* SpawnObject(int listId, int objectId) {
        auto fighter = mSceneObjectCacheMapping.find(listId);
        if (fighter != mSceneObjectCacheMapping.end()) {
            auto entry = fighter->second.find(objectId);
            if (entry != fighter->second.end() && entry->second) {
                auto pool = mObjectPool.find(entry->second.get());
                if (pool != mObjectPool.end() && pool->second) return pool->second->GetObject();
            }
        }
        engine::Debug::LogWarning("PoolManager: no pool for fighter " + std::to_string(listId) + " object " +
                                  std::to_string(objectId));
        return nullptr;
    }
};
