#pragma once
// The list of assets of one kind the package holds by name ("Catalog/Sprites", "Catalog/Materials",
// "Catalog/AudioClips", "Catalog/VideoClips", "Catalog/AnimationClips", "Catalog/Prefabs").
#include "data/HandleEntry.h"
#include "engine/resources/Resources.h"

#include <string>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

class HandleCatalog : public engine::ScriptableObject {
public:
    std::vector<HandleEntry> entries;

    const HandleEntry* Find(std::string_view entryName) const;
    bool Has(std::string_view entryName) const { return Find(entryName) != nullptr; }

    static const engine::FieldTable<HandleCatalog>& Fields();

private:
    // Looks names up by view: a lookup costs no string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
    mutable size_t indexed_ = 0;
};
