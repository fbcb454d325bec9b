/*
 * Finds catalogue entries by name through an index of positions that is built lazily and rebuilt
 * when the number of entries changes.
 */
#include "data/HandleCatalog.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"


const HandleEntry* HandleCatalog::Find(std::string_view entryName) const {
    if (indexed_ != entries.size() || index_.size() > entries.size()) {
        index_.clear();
        // emplace keeps the first position of a duplicated name, so index_ can be smaller than
        // entries.
        for (size_t i = 0; i < entries.size(); ++i) index_.emplace(entries[i].name, i);
        indexed_ = entries.size();
    }
    auto it = index_.find(entryName);
    return it == index_.end() || it->second >= entries.size() ? nullptr : &entries[it->second];
}

const engine::FieldTable<HandleCatalog>& HandleCatalog::Fields() {
    static const engine::FieldTable<HandleCatalog> t{DX_FIELD(HandleCatalog, entries)};
    return t;
}
