/*
 * Turns asset names into engine objects, creating each on demand and remembering it by name. The
 * three look-ups follow the same path: reject an empty handle, try the cache, then create and
 * store. Sprites and clips need a catalogue entry first, while materials need just the name.
 */
#include "data/AssetLookup.h"

#include "data/HandleCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <unordered_map>

namespace {
// One map per asset type, so a sprite and a material may share a name without clashing.
template <typename T>
std::unordered_map<std::string, engine::Ref<T>>& Cache() {
    static std::unordered_map<std::string, engine::Ref<T>> cache;
    return cache;
}
}  // namespace

engine::Sprite* AssetLookup::Sprite(const SpriteHandle& handle) {
    if (!handle) return nullptr;
    auto& cache = Cache<engine::Sprite>();
    // An entry whose object is gone yields null here; the code then goes on to create a new one
    // and overwrites the entry.
    if (auto it = cache.find(handle.name); it != cache.end())
        if (engine::Sprite* s = it->second.get()) return s;
    const auto* catalog = engine::Resources::Load<HandleCatalog>("Catalog/Sprites");
    const HandleEntry* entry = catalog ? catalog->Find(handle.name) : nullptr;
    if (!entry) return nullptr;
    // The size comes from the catalogue: an entry of 64 by 32 gives a sprite of 64 by 32.
    engine::Sprite* s = engine::Sprite::Create(handle.name, {static_cast<float>(entry->width), static_cast<float>(entry->height)});
    cache[handle.name] = s;
    return s;
}

engine::Material* AssetLookup::Material(const MaterialHandle& handle) {
    if (!handle) return nullptr;
    auto& cache = Cache<engine::Material>();
    if (auto it = cache.find(handle.name); it != cache.end())
        if (engine::Material* m = it->second.get()) return m;
    engine::Material* m = engine::Material::Create(handle.name);
    cache[handle.name] = m;
    return m;
}

engine::AudioClip* AssetLookup::AudioClip(const AudioClipHandle& handle) {
    if (!handle) return nullptr;
    auto& cache = Cache<engine::AudioClip>();
    if (auto it = cache.find(handle.name); it != cache.end())
        if (engine::AudioClip* c = it->second.get()) return c;
    const auto* catalog = engine::Resources::Load<HandleCatalog>("Catalog/AudioClips");
    const HandleEntry* entry = catalog ? catalog->Find(handle.name) : nullptr;
    // The miss is not cached, so asking again searches and logs again.
    if (!entry) {
        engine::Debug::LogWarning("AssetLookup: the clip '" + handle.name + "' is not in the audio catalogue");
        return nullptr;
    }
    engine::AudioClip* c = engine::AudioClip::Create(entry->name, entry->length);
    cache[handle.name] = c;
    return c;
}
