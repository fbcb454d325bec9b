#pragma once
// The list of assets of one kind the package holds by name ("Catalog/Sprites", "Catalog/Materials",
// "Catalog/AudioClips", "Catalog/VideoClips", "Catalog/AnimationClips", "Catalog/Prefabs").
#include "data/HandleEntry.h"
#include "engine/core/TextHash.h"
#include "engine/resources/Resources.h"

#include <string>
#include <string_view>
#include <vector>

class HandleCatalog : public engine::ScriptableObject {
public:
    std::vector<HandleEntry> entries;

    const HandleEntry* Find(std::string_view entryName) const;
    bool Has(std::string_view entryName) const { return Find(entryName) != nullptr; }

    static const engine::FieldTable<HandleCatalog>& Fields();

private:
    // Looked up by view: a lookup costs no string.
    mutable engine::TextMap<size_t> index_;
    mutable size_t indexed_ = 0;
};
