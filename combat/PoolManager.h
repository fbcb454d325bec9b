#pragma once
// The battle's pools. Objects a fighter lists in its cacheData (and the cash-drop pickup) come from
// pools filled when the battle is built and released when the fighters are deleted; a template
// several fighters list stays pooled until its last holder is freed. Skill templates are
// instantiated anew on every request and destroy themselves when done; so are effect templates,
// except those a fighter pools, which come from (and go back to) their pool.
#include "engine/core/Debug.h"
#include "foundation/ObjectPool.h"
#include "foundation/PooledObject.h"
#include "foundation/SingletonComponent.h"

#include <map>
#include <string>
#include <vector>

class BaseCharacter;
class BaseEffect;
class BaseSkill;

class PoolManager : public KivFramework::SingletonComponent<PoolManager> {
    ENGINE_COMPONENT(PoolManager)

    // Template -> its pool.
    std::map<const KivFramework::PooledObject*, engine::Ref<KivFramework::ObjectPool>> mObjectPool;
    // Fighter id -> (object id -> template).
    std::map<int, std::map<int, engine::Ref<KivFramework::PooledObject>>> mSceneObjectCacheMapping;
    // Template -> number of cached fighters holding it.
    std::map<const KivFramework::PooledObject*, int> mPooledLinkNum;

    // Fills the pools of the fighter's cacheData (templates by resource path).
    void CacheCharacterData(BaseCharacter* character);
    // Fills the cash-drop pickup's pool and registers it under the fighter.
    void CacheBoosterObject(BaseCharacter* character);
    // An instance from the pool registered for (fighter id, object id); nullptr, logged, when that
    // pair was never cached or its pool is gone.
    KivFramework::PooledObject* SpawnObject(int listId, int objectId);
    // Fresh skills and effects a battle may keep alive at once; past it a request is refused.
    static constexpr size_t kMaxLiveObjects = 512;
    // A new instance of the template (nullptr for none); it has no pool, so it is destroyed when it
    // returns itself. Nullptr, logged, while kMaxLiveObjects fresh copies are alive.
    BaseSkill* GetSkill(BaseSkill* tmpl);
    // An instance from the template's pool when a fighter pools it, else a new one as GetSkill.
    BaseEffect* GetEffect(BaseEffect* tmpl);
    // Fresh copies from GetSkill and GetEffect alive now.
    size_t LiveObjects();
    // Releases the fighter's holds; templates nobody holds any more lose their pools.
    void FreeCharacterData(BaseCharacter* character);

    // Calls of CacheBoosterObject so far, with or without a fighter.
    int cacheBoosterObjectCalls = 0;

private:
    void Hold(KivFramework::PooledObject* tmpl, int num);
    // Whether one more fresh copy may be made (logs the first refusal of a run of them).
    bool Admit(const engine::Component* tmpl);
    // A fresh copy of the template, unless the cap is reached.
    template <typename T>
    T* Fresh(T* tmpl);

    std::vector<engine::Ref<engine::GameObject>> live_;
    bool refusing_ = false;
};
