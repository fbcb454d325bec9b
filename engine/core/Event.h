#pragma once
// Multicast event. A subscription may name an owner object; it is dropped once that owner dies,
// so no callback ever reaches a destroyed component. Handlers run in the order they were added;
// one added during an Invoke first runs in the next Invoke, one removed during it is not called.
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    uint64_t Add(Handler h) { return AddImpl(std::move(h), Ref<Object>(), false); }
    // Dropped once `owner` is destroyed. A destroyed owner adds nothing (returns 0).
    uint64_t Add(Object* owner, Handler h) {
        if (owner && !owner->IsAlive()) return 0;
        return AddImpl(std::move(h), Ref<Object>(owner), owner != nullptr);
    }
    void Remove(uint64_t id) {
        if (id == 0) return;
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
    // A handler that throws ends this Invoke; the exception goes to the caller.
    void Invoke(Args... args) {
        struct Depth {
            Event* e;
            explicit Depth(Event* ev) : e(ev) { ++e->depth_; }
            ~Depth() {
                if (--e->depth_ == 0 && e->dirty_) e->Compact();
            }
        } depth(this);
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!Live(entries_[i])) continue;
            // Boxed handlers stay put while the list grows; erasing waits for the outermost Invoke.
            const Handler* h = entries_[i].handler.get();
            (*h)(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<const Handler> handler;
        Ref<Object> owner;
        bool owned;
        bool removed = false;
    };
    static bool Live(const Entry& e) { return !e.removed && (!e.owned || e.owner); }
    uint64_t AddImpl(Handler h, Ref<Object> owner, bool owned) {
        // Subscriptions of dead owners are swept now and then, so an event outliving many
        // subscribers does not grow without bound.
        if (depth_ == 0 && entries_.size() >= sweepAt_) {
            Compact();
            sweepAt_ = entries_.size() * 2 + 8;
        }
        uint64_t id = ++nextId_;
        if (!h) return 0;
        entries_.push_back(Entry{id, std::make_shared<const Handler>(std::move(h)), owner, owned});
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
    size_t sweepAt_ = 8;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
