#pragma once
// One pool of deactivated copies per template object. Pools made by GetPool/CachePool live on their
// own object (named like their key) that survives scene changes; free instances are its inactive
// children, handed out last-in first-out.
#include "engine/core/GameObject.h"

#include <map>
#include <string>
#include <vector>

namespace KivFramework {

class PooledObject;

class ObjectPool : public engine::Behaviour {
    ENGINE_COMPONENT(ObjectPool)

    ObjectPool() = default;
    // A copied pool starts empty: its free list belongs to the original's object.
    ObjectPool(const ObjectPool& o);
    void OnCloned(const engine::CloneMap& map) override;

    // Pool key -> pool. Cleared at every engine reset.
    static std::map<std::string, engine::Ref<ObjectPool>> sPoolObjs;

    // The template this pool copies (`template` is a keyword).
    engine::Ref<PooledObject> template_;
    // Free instances, used as a stack.
    std::vector<engine::Ref<PooledObject>> availableObjects;
    // Instances the pool counts as created.
    int cacheNum = 0;

    // The template's object name followed by " Pool".
    static std::string PoolKey(const PooledObject* tmpl);

    // Gets or creates the template's pool and fills it to `cacheNum` free instances.
    static ObjectPool* CachePool(PooledObject* tmpl, int cacheNum);
    // The registered pool of the template, created when missing (or when its object died).
    static ObjectPool* GetPool(PooledObject* tmpl);
    // Registers a pool supplied by the caller, replacing any earlier entry.
    static void UseCustomPool(PooledObject* tmpl, ObjectPool* custompool);
    static void RemovePool(PooledObject* tmpl);
    // Destroys the free instances and the pool's object; handed-out instances are left alone.
    static void RemovePool(ObjectPool* poolObj);

    // A free instance (activated), or a new copy of the template. None only when the template died.
    PooledObject* GetObject();
    // Takes an instance back: under the pool object, deactivated, listed once.
    void AddObject(PooledObject* obj);
    bool IsPoolUsed() const;
    int FreeCount() const { return static_cast<int>(availableObjects.size()); }

private:
    static void EnsureResetListener();
    PooledObject* CreateInstance();
    // Drops free entries whose objects were destroyed behind the pool's back.
    void PruneDestroyed();
};

}  // namespace KivFramework
