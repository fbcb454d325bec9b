/*
 * Reuses copies of a template instead of creating and destroying them. A static map finds the pool
 * by template name; GetObject hands out a free copy or makes one, and AddObject takes it back,
 * hidden and parented to the pool. availableObjects lists only the free copies, and cacheNum is
 * the total that IsPoolUsed compares with them. Activating, reparenting or destroying an object
 * can run other code that reaches back into the pool, so several methods hold a Ref and check it
 * after such calls.
 */
#include "foundation/ObjectPool.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "foundation/PooledObject.h"

#include <algorithm>

namespace KivFramework {

std::map<std::string, engine::Ref<ObjectPool>> ObjectPool::sPoolObjs;

namespace {
// Cache counts come from asset files; a broken count must not exhaust memory.
constexpr int kMaxCachePerPool = 10000;
}  // namespace

// Only the template is carried over. Sharing the free list would let two pools hand out the same
// copy.
ObjectPool::ObjectPool(const ObjectPool& o) : engine::Behaviour(o), template_(o.template_) {}

void ObjectPool::OnCloned(const engine::CloneMap& map) {
    template_.Remap(map);
}

void ObjectPool::EnsureResetListener() {
    // The static initialiser registers the listener once, however often this is called.
    static const bool registered = [] {
        engine::Engine::AddResetListener([] { sPoolObjs.clear(); });
        return true;
    }();
    (void)registered;
}

// Pools are told apart by object name alone, so templates with equal names share one pool.
std::string ObjectPool::PoolKey(const PooledObject* tmpl) {
    return (tmpl && tmpl->gameObject() ? tmpl->gameObject()->name.str() : std::string()) + " Pool";
}

ObjectPool* ObjectPool::GetPool(PooledObject* tmpl) {
    EnsureResetListener();
    if (!tmpl || !tmpl->gameObject()) {
        engine::Debug::LogError("ObjectPool.GetPool: the template is null");
        return nullptr;
    }
    const std::string key = PoolKey(tmpl);
    auto it = sPoolObjs.find(key);
    // A registered pool whose object was destroyed without RemovePool counts as missing.
    if (it != sPoolObjs.end() && it->second) return it->second.get();

    engine::GameObject* go = engine::GameObject::Create(key);
    // The pool object outlives scene changes, and its free copies with it.
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* pool = go->AddComponent<ObjectPool>();
    pool->template_ = tmpl;
    sPoolObjs[key] = pool;
    tmpl->Pool = pool;
    return pool;
}

// Tops the pool up to cacheNum free copies: with 3 free and 5 asked for, two are made. Copies in
// use do not count towards the goal.
ObjectPool* ObjectPool::CachePool(PooledObject* tmpl, int cacheNum) {
    ObjectPool* pool = GetPool(tmpl);
    if (!pool) return nullptr;
    if (cacheNum > kMaxCachePerPool) {
        engine::Debug::LogWarning("ObjectPool.CachePool: " + std::to_string(cacheNum) + " instances of '" +
                                  tmpl->gameObject()->name + "' capped at " +
                                  std::to_string(kMaxCachePerPool));
        cacheNum = kMaxCachePerPool;
    }
    engine::Ref<ObjectPool> keep(pool);
    pool->PruneDestroyed();
    while (keep && keep->FreeCount() < cacheNum) {
        const int before = keep->FreeCount();
        engine::Ref<PooledObject> copy(keep->CreateInstance());
        if (!copy || !keep) break;
        keep->AddObject(copy.get());
        if (!keep || keep->FreeCount() <= before) break;  // the copy did not stay: do not spin
    }
    if (!keep) return nullptr;
    keep->cacheNum = cacheNum;
    return keep.get();
}

// Replaces the registry entry for this template name; a pool registered there before is not
// destroyed.
void ObjectPool::UseCustomPool(PooledObject* tmpl, ObjectPool* custompool) {
    EnsureResetListener();
    if (!tmpl || !tmpl->gameObject() || !custompool) {
        engine::Debug::LogError("ObjectPool.UseCustomPool: the template or the pool is null");
        return;
    }
    sPoolObjs[PoolKey(tmpl)] = custompool;
    custompool->template_ = tmpl;
    tmpl->Pool = custompool;
}

void ObjectPool::RemovePool(PooledObject* tmpl) {
    EnsureResetListener();
    if (!tmpl || !tmpl->gameObject()) return;
    auto it = sPoolObjs.find(PoolKey(tmpl));
    if (it == sPoolObjs.end()) return;
    // Only a stale entry is left, so there is no pool object to take down.
    if (!it->second) {
        sPoolObjs.erase(it);
        return;
    }
    RemovePool(it->second.get());
}

void ObjectPool::RemovePool(ObjectPool* poolObj) {
    EnsureResetListener();
    if (!poolObj || !poolObj->gameObject()) return;
    const std::string& name = poolObj->gameObject()->name;
    // Searches by pool and not by key, because a custom pool can be registered under several
    // template names. A dead entry under the pool's own name goes too.
    std::erase_if(sPoolObjs, [&](const auto& entry) {
        return entry.second.get() == poolObj || (entry.first == name && !entry.second);
    });

    engine::Ref<ObjectPool> keep(poolObj);
    // Taken out first: a destroy outside a frame runs at once and may call back into the pool.
    auto freeList = std::move(poolObj->availableObjects);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    poolObj->availableObjects.clear();
    for (auto& r : freeList)
        if (PooledObject* obj = r.get()) engine::Destroy(obj->gameObject());
    if (keep) engine::Destroy(keep->gameObject());
}

PooledObject* ObjectPool::CreateInstance() {
    PooledObject* tmpl = template_.get();
    if (!tmpl || !tmpl->gameObject()) {
        engine::Debug::LogError("ObjectPool '" + name() + "': the template is gone");
        return nullptr;
    }
    // Parented without keeping the world placement: the copy takes the template's local one.
    engine::Ref<PooledObject> copy(engine::Instantiate(tmpl, gameObject()));
    if (!copy) return nullptr;
    copy->Pool = this;
    return copy.get();
}

// Lowers the total along with the list: 10 in total with 4 free, one of them destroyed, becomes 9
// and 3.
void ObjectPool::PruneDestroyed() {
    const size_t before = availableObjects.size();
    std::erase_if(availableObjects, [](const engine::Ref<PooledObject>& r) { return !r; });
    cacheNum -= static_cast<int>(before - availableObjects.size());
}

// The copy returned last is handed out first. Pruning beforehand guarantees that the entry taken
// from the back still exists.
PooledObject* ObjectPool::GetObject() {
    PruneDestroyed();
    if (!availableObjects.empty()) {
        engine::Ref<PooledObject> obj = availableObjects.back();
        // Taken off the list before activation, so enabling code that asks this pool for an object
        // cannot receive the same copy.
        availableObjects.pop_back();
        obj->gameObject()->SetActive(true);
        return obj.get();
    }
    PooledObject* obj = CreateInstance();
    if (!obj) return nullptr;
    // Counted only once the copy exists, so a failed creation leaves the total unchanged.
    ++cacheNum;
    // Room for every entry to come back, so returning one (AddObject) never grows the list.
    const size_t want = static_cast<size_t>(cacheNum);
    // Growing at least twofold keeps reallocation rare: a ninth object with room for 8 raises the
    // room to 16.
    constexpr size_t kFirstRoom = 8;
    if (availableObjects.capacity() < want)
        availableObjects.reserve(std::max({want, 2 * availableObjects.capacity(), kFirstRoom}));
    return obj;
}

void ObjectPool::AddObject(PooledObject* obj) {
    if (!obj || !obj->gameObject() || !gameObject()) return;
    engine::Ref<PooledObject> keep(obj);
    obj->transform()->SetParent(transform(), true);
    if (!keep) return;
    // Hidden before it is listed, so code run by the deactivation cannot be handed this copy while
    // it is still being returned.
    obj->gameObject()->SetActive(false);
    if (!keep) return;
    // Returning an object twice lists it once; a double entry would give one copy to two users.
    // The check follows the deactivation, whose callbacks may already have returned the object.
    for (const auto& r : availableObjects)
        if (r.get() == obj) return;
    availableObjects.emplace_back(obj);
}

bool ObjectPool::IsPoolUsed() const {
    // Free entries destroyed behind the pool's back count as neither free nor created.
    int live = 0;
    for (const auto& r : availableObjects)
        if (r) ++live;
    const int dead = FreeCount() - live;
    // With a total of 10 and 4 entries, one of them dead, 9 is compared with 3 and the pool is in
    // use. If all 10 are listed and one is dead, 9 equals 9 and it is not.
    return cacheNum - dead != live;
}

}  // namespace KivFramework
