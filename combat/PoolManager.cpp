/*
 * Keeps object pools for the fighters' skills and effects, and limits the copies made outside
 * them. A fighter id and object id lead to a template, and the template leads to its pool. Each
 * hold on a template is counted, and a pool goes when FreeCharacterData finds its count at zero.
 * Skills, and effects without a pool, are instantiated through Fresh, which enforces the live
 * limit. Hooks installed during static initialisation let the shared state code spawn and start
 * pooled objects.
 */
#include "combat/PoolManager.h"

#include "combat/BaseCharacter.h"
#include "combat/BaseEffect.h"
#include "combat/BaseSkill.h"
#include "engine/resources/Resources.h"
#include "state/CombatHooks.h"
#include "state/GameData.h"
#include "state/GlobalInfo.h"

#include <vector>

using KivFramework::ObjectPool;
using KivFramework::PooledObject;

namespace {

PooledObject* LoadTemplate(const PrefabHandle& handle) {
    // An unset handle is a normal case and stays silent; only a named template that fails to load
    // is logged.
    if (!handle.IsSet()) return nullptr;
    PooledObject* tmpl = engine::Resources::Load<PooledObject>(handle.name);
    if (!tmpl) engine::Debug::LogWarning("PoolManager: no pooled template '" + handle.name + "'");
    return tmpl;
}

// A null character does not count as a computer.
bool IsComputer(const BaseCharacter* c) { return c && !c->IsPlayer(); }

}  // namespace

void PoolManager::Hold(PooledObject* tmpl, int num) {
    mObjectPool[tmpl] = ObjectPool::CachePool(tmpl, num);
    // A new entry starts from 0. If two fighters hold the same template the count is 2, so the
    // first release leaves 1 and the pool survives.
    mPooledLinkNum[tmpl] += 1;
}

void PoolManager::CacheCharacterData(BaseCharacter* character) {
    const CharacterInfo* info = character ? character->animInfo.get() : nullptr;
    if (!info || info->cacheData.empty()) return;
    std::map<int, engine::Ref<PooledObject>> inner;
    for (const auto& entry : info->cacheData) {
        PooledObject* tmpl = LoadTemplate(entry.template_);
        if (!tmpl) continue;
        inner[entry.id] = tmpl;
        // A negative number becomes 0, yet the template is still held and can be spawned by id.
        Hold(tmpl, std::max(entry.num, 0));
    }
    // This replaces the fighter's whole map, so CacheBoosterObject has to run afterwards or its
    // entry is lost.
    mSceneObjectCacheMapping[character->CharacterId] = std::move(inner);
}

void PoolManager::CacheBoosterObject(BaseCharacter* character) {
    ++cacheBoosterObjectCalls;
    if (!character) return;
    const IntPoolData& e = GlobalInfo::I()->cashDropPickupData();
    PooledObject* tmpl = LoadTemplate(e.template_);
    if (!tmpl) return;
    Hold(tmpl, std::max(e.num, 0));
    // Indexing creates the inner map when the fighter cached no data of its own.
    mSceneObjectCacheMapping[character->CharacterId][e.id] = tmpl;
}

PooledObject* PoolManager::SpawnObject(int listId, int objectId) {
    auto fighter = mSceneObjectCacheMapping.find(listId);
    // A gap at either lookup, or an empty reference, falls through to the warning and nullptr, so
    // callers must handle null.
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

size_t PoolManager::LiveObjects() {
    // References to destroyed objects test false, so only living copies are left to count.
    std::erase_if(live_, [](const engine::Ref<engine::GameObject>& go) { return !go; });
    return live_.size();
}

bool PoolManager::Admit(const engine::Component* tmpl) {
    // The list is pruned only once its raw size reaches the limit. If ten of those entries are
    // dead, the second count is ten below it and the copy is admitted.
    if (live_.size() >= kMaxLiveObjects && LiveObjects() >= kMaxLiveObjects) {
        if (!refusing_)
            engine::Debug::LogWarning("PoolManager: " + std::to_string(kMaxLiveObjects) + " skills and effects are alive; '" +
                                      tmpl->name() + "' and further ones are refused until some end");
        // Keeps a run of refusals to one warning; the next admitted copy arms it again.
        refusing_ = true;
        return false;
    }
    refusing_ = false;
    return true;
}

template <typename T>
T* PoolManager::Fresh(T* tmpl) {
    if (!Admit(tmpl)) return nullptr;
    T* copy = engine::Instantiate(tmpl);
    // Recorded so that the copy counts towards the limit until it is destroyed.
    if (copy) live_.emplace_back(copy->gameObject());
    return copy;
}

BaseSkill* PoolManager::GetSkill(BaseSkill* tmpl) {
    if (!tmpl) return nullptr;
    // Skills are not looked up in the pools, so each call makes a new copy and can be refused with
    // nullptr.
    return Fresh(tmpl);
}

BaseEffect* PoolManager::GetEffect(BaseEffect* tmpl) {
    if (!tmpl) return nullptr;
    // A template a fighter of this battle pools comes from that pool, as its hit effects do: a
    // combo's sparks then cost no new objects. Any other template is a fresh copy.
    auto pool = mObjectPool.find(tmpl);
    // Pooled effects bypass the live limit. If the pool yields nothing, the search ends in a fresh
    // copy, which does not.
    if (pool != mObjectPool.end())
        if (ObjectPool* p = pool->second.get())
            if (auto* fx = dynamic_cast<BaseEffect*>(p->GetObject())) return fx;
    return Fresh(tmpl);
}

void PoolManager::FreeCharacterData(BaseCharacter* character) {
    const CharacterInfo* info = character ? character->animInfo.get() : nullptr;
    if (!info || info->cacheData.empty()) return;
    for (const auto& entry : info->cacheData) {
        PooledObject* tmpl = entry.template_.IsSet() ? engine::Resources::Load<PooledObject>(entry.template_.name) : nullptr;
        // A template that does not load changes no count, just as caching it took no hold.
        auto it = tmpl ? mPooledLinkNum.find(tmpl) : mPooledLinkNum.end();
        if (it != mPooledLinkNum.end()) it->second -= 1;
    }
    const GameData* data = GameData::I();
    if (data && data->IsBoosterEnabled(BoosterType::CASH_DROP) && IsComputer(character)) {
        // Only a fighter that took the pickup releases it.
        const IntPoolData& e = GlobalInfo::I()->cashDropPickupData();
        // Must be read before the mapping is erased below, as that entry is the only sign that
        // this fighter took the pickup.
        auto inner = mSceneObjectCacheMapping.find(character->CharacterId);
        const bool took = inner != mSceneObjectCacheMapping.end() && inner->second.count(e.id) != 0;
        PooledObject* tmpl = e.template_.IsSet() ? engine::Resources::Load<PooledObject>(e.template_.name) : nullptr;
        auto it = tmpl ? mPooledLinkNum.find(tmpl) : mPooledLinkNum.end();
        if (took && it != mPooledLinkNum.end()) it->second -= 1;
    }
    // Collected first, because erasing from the map inside its own range loop would invalidate the
    // iterator.
    std::vector<const PooledObject*> unused;
    for (const auto& [tmpl, count] : mPooledLinkNum)
        if (count <= 0) unused.push_back(tmpl);
    if (unused.empty()) return;
    mSceneObjectCacheMapping.erase(character->CharacterId);
    for (const PooledObject* tmpl : unused) {
        auto pool = mObjectPool.find(tmpl);
        if (pool != mObjectPool.end()) {
            if (ObjectPool* p = pool->second.get()) ObjectPool::RemovePool(p);
            mObjectPool.erase(pool);
        }
        // Dropping the entry lets a later hold on this template count from 0 again.
        mPooledLinkNum.erase(tmpl);
    }
}

namespace {

// The shared values spawn and start the fighters' pooled objects through their hooks.
[[maybe_unused]] const bool kPoolHooksWired = [] {
    // The manager is looked up on each call, not during static initialisation, so wiring the hooks
    // does not depend on it existing yet.
    CombatHooks::SpawnPooled = [](const BaseCharacter& owner, int objectId) {
        return PoolManager::I()->SpawnObject(owner.CharacterId, objectId);
    };
    CombatHooks::StartPooled = [](PooledObject& spawned, BaseCharacter& owner) {
        // The object's real type picks the start call; one that is neither skill nor effect is
        // left unstarted.
        if (auto* skill = dynamic_cast<BaseSkill*>(&spawned))
            skill->StartSkill(&owner);
        else if (auto* effect = dynamic_cast<BaseEffect*>(&spawned))
            effect->StartEffect(&owner);
    };
    return true;
}();

}  // namespace
