#include "engine/core/Object.h"

namespace engine {
namespace {
// Both tables outlive every static owner of objects, so they are never freed.
std::vector<uint32_t>& FreeList() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}
size_t gLive = 0;
}  // namespace

std::vector<ObjectSlots::Entry>& ObjectSlots::Table() {
    static auto* table = new std::vector<Entry>(1);  // slot 0 is never used
    return *table;
}

uint32_t ObjectSlots::Acquire(Object* obj, uint32_t& genOut) {
    auto& t = Table();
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
    auto& t = Table();
    if (slot == 0 || slot >= t.size()) return;
    t[slot].ptr = nullptr;
    ++t[slot].gen;
    FreeList().push_back(slot);
    --gLive;
}

size_t ObjectSlots::LiveCount() { return gLive; }

}  // namespace engine
