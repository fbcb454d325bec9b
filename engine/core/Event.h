#pragma once
// Multicast event. A subscription may name an owner object; it is dropped once that owner dies,
// so no callback ever reaches a destroyed component.
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    uint64_t Add(Handler h) { return AddImpl(std::move(h), Ref<Object>(), false); }
    uint64_t Add(Object* owner, Handler h) { return AddImpl(std::move(h), Ref<Object>(owner), owner != nullptr); }
    void Remove(uint64_t id) {
        for (auto& e : entries_)
            if (e.id == id) e.removed = true;
        MarkDirty();
    }
    void RemoveAll(const Object* owner) {
        for (auto& e : entries_)
            if (e.owned && e.owner.get() == owner) e.removed = true;
        MarkDirty();
    }
    void Clear() {
        for (auto& e : entries_) e.removed = true;
        MarkDirty();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_)
            if (Live(e)) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    // Handlers added while invoking run from the next Invoke on.
    void Invoke(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!Live(entries_[i])) continue;
            Handler h = entries_[i].handler;  // the entry may be removed by the call
            h(args...);
        }
        if (--depth_ == 0 && dirty_) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        Ref<Object> owner;
        bool owned;
        bool removed = false;
    };
    static bool Live(const Entry& e) { return !e.removed && (!e.owned || e.owner); }
    uint64_t AddImpl(Handler h, Ref<Object> owner, bool owned) {
        uint64_t id = ++nextId_;
        entries_.push_back(Entry{id, std::move(h), owner, owned});
        return id;
    }
    void MarkDirty() {
        dirty_ = true;
        if (depth_ == 0) Compact();
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
        dirty_ = false;
    }
    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
