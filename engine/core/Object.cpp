#include "engine/core/Object.h"

namespace engine {
namespace {
// Both tables outlive every static owner of objects, so they are never freed.
std::vector<uint32_t>& FreeList() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}
size_t gLive = 0;
uint32_t gNextId = 0;
}  // namespace

void Object::Acquire() {
    slot_ = ObjectSlots::Acquire(this, gen_);
    id_ = ++gNextId;
}

uint32_t ObjectSlots::Acquire(Object* obj, uint32_t& genOut) {
    if (!table_) table_ = new std::vector<Entry>(1);  // slot 0 is never used
    auto& t = *table_;
    auto& free = FreeList();
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.size());
        t.push_back({});
    }
    t[slot].ptr = obj;
    genOut = t[slot].gen;
    ++gLive;
    return slot;
}

void ObjectSlots::Release(uint32_t slot) {
    if (!table_) return;
    auto& t = *table_;
    if (slot == 0 || slot >= t.size() || !t[slot].ptr) return;
    t[slot].ptr = nullptr;
    // Generation 0 is never handed out, so a default Ref {0, 0} never resolves.
    if (++t[slot].gen == 0) t[slot].gen = 1;
    FreeList().push_back(slot);
    --gLive;
}

size_t ObjectSlots::LiveCount() { return gLive; }

}  // namespace engine
