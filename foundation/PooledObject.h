#pragma once
// Base of every poolable component (effects, skills, projectiles, coins, pickups). An instance
// knows its pool so it can put itself back; a template hands out instances of its own pool.
#include "engine/core/GameObject.h"
#include "foundation/ObjectPool.h"

#include <type_traits>

namespace KivFramework {

class PooledObject : public engine::Behaviour {
    ENGINE_COMPONENT(PooledObject)

    // The pool this instance belongs to; on a template, the template's own pool.
    engine::Ref<ObjectPool> Pool;
    // The pool GetPooledInstance draws from when this component serves as a template.
    engine::Ref<ObjectPool> poolInstanceForTemplate;

    void OnCloned(const engine::CloneMap& map) override;

    // Back to the pool, or destroyed when the pool (or its object) is gone.
    virtual void ReturnToPool();

    // Called on a template: an instance from the template's pool, as the requested subtype.
    template <typename T>
    T* GetPooledInstance() {
        static_assert(std::is_base_of_v<PooledObject, T>, "GetPooledInstance needs a PooledObject subtype");
        // A removed pool tests empty, so the template then gets a fresh one.
        if (!poolInstanceForTemplate) poolInstanceForTemplate = ObjectPool::GetPool(this);
        ObjectPool* pool = poolInstanceForTemplate.get();
        if (!pool) return nullptr;
        return dynamic_cast<T*>(pool->GetObject());
    }
};

}  // namespace KivFramework
