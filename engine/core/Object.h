#pragma once
// Base of every engine object, and Ref<T>: the weak handle that tests empty once its target is
// destroyed (the engine's destroyed-object equality). Objects are owned by their parents; every
// cross-object reference is a Ref.
#include "engine/core/BlockPool.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

// Slot table: an object owns one slot while it lives; a Ref keeps (slot, generation). Releasing a
// slot bumps its generation, so every Ref to the old owner tests empty from then on.
// Main thread only.
class ObjectSlots {
public:
    struct Entry {
        Object* ptr = nullptr;
        uint32_t gen = 1;
    };
    static uint32_t Acquire(Object* obj, uint32_t& genOut);
    static void Release(uint32_t slot);
    static Object* Resolve(uint32_t slot, uint32_t gen) {
        const std::vector<Entry>* t = table_;
        return (t && slot < t->size() && (*t)[slot].gen == gen) ? (*t)[slot].ptr : nullptr;
    }
    static size_t LiveCount();

private:
    // Never freed, so objects in static storage may still release their slots at exit.
    static inline std::vector<Entry>* table_ = nullptr;
};

class Object {
public:
    Object() { Acquire(); }
    // A copy is a new object with a new identity.
    Object(const Object&) { Acquire(); }
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() {
        if (alive_) ObjectSlots::Release(slot_);
    }

    // Objects come and go all through a battle (skills, effects and their components), so their
    // memory is recycled from the block pool. The virtual destructor hands back the real size.
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* p, std::size_t bytes) noexcept { BlockPool::Free(p, bytes); }

    // Unique for the life of the process (never reused, unlike slots).
    uint32_t GetInstanceID() const { return id_; }
    // False once the object was destroyed (it may still sit in memory until the frame ends).
    bool IsAlive() const { return alive_; }

    // The handle pair a Ref keeps.
    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return gen_; }

protected:
    // Makes every Ref to this object test empty now, before the memory goes (destroy paths).
    void ReleaseIdentity() {
        if (!alive_) return;
        alive_ = false;
        ObjectSlots::Release(slot_);
    }

private:
    friend class Engine;
    void Acquire();

    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
    uint32_t id_ = 0;
    bool alive_ = true;
};

// Maps every object of a cloned tree to its copy, so clones can re-point their Refs.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    size_t size() const { return map_.size(); }

private:
    using Entry = std::pair<const Object* const, Object*>;
    std::unordered_map<const Object*, Object*, std::hash<const Object*>, std::equal_to<const Object*>,
                       PoolAllocator<Entry>>
        map_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) { Set(obj); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Set(other.get());
    }

    T* get() const {
        if (!ptr_) return nullptr;
        return ObjectSlots::Resolve(slot_, gen_) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsNull() const { return get() == nullptr; }

    void reset() { ptr_ = nullptr; }

    // Re-points a Ref copied from a template at the matching object of the clone. A Ref to an
    // object outside the cloned tree keeps pointing where it did.
    void Remap(const CloneMap& map) {
        T* cur = get();
        if (!cur) return;
        if (Object* copy = map.Find(static_cast<const Object*>(cur))) Set(static_cast<T*>(copy));
    }

    template <typename U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    void Set(T* obj) {
        ptr_ = obj;
        if (obj) {
            const Object* o = static_cast<const Object*>(obj);
            slot_ = o->Slot();
            gen_ = o->Generation();
        }
    }
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

template <typename T, typename Alloc>
void RemapAll(std::vector<Ref<T>, Alloc>& refs, const CloneMap& map) {
    for (auto& r : refs) r.Remap(map);
}

}  // namespace engine

// Refs hash by their live target, so a Ref to a destroyed object hashes as null.
template <typename T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.get()); }
};
