/*
 * Ties an instance to its pool: pool references are remapped on cloning, and a returned instance
 * is destroyed when no live pool object remains.
 */
#include "foundation/PooledObject.h"

namespace KivFramework {

void PooledObject::OnCloned(const engine::CloneMap& map) {
    Pool.Remap(map);
    poolInstanceForTemplate.Remap(map);
}

void PooledObject::ReturnToPool() {
    ObjectPool* pool = Pool.get();
    if (pool && pool->gameObject()) {
        pool->AddObject(this);
        return;
    }
    if (gameObject()) engine::Destroy(gameObject());
}

}  // namespace KivFramework
