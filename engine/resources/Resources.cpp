/*
 * Builds prefabs and assets on demand by path and caches them. LoadPrefab looks in its cache, then
 * for a recipe, and asks the prefab providers only when no recipe is registered. LoadAsset looks
 * in its cache, then asks the providers, then reads a JSON file under the root and hands it to the
 * loader registered for its "$class". Those callbacks run through Guarded, so an exception is
 * logged and counts as no result. The caches own what is returned: callers get plain pointers that
 * die with UnloadAll or Reset. Nothing here takes a lock.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Debug.h"
#include "engine/core/TextHash.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace engine {
namespace {

struct State {
    std::filesystem::path root = std::filesystem::path(FUSECLASH_SOURCE_DIR) / "resources";
    std::unordered_map<std::string, Resources::PrefabRecipe> recipes;
    // Found by a string_view without building a key.
    TextMap<std::unique_ptr<GameObject>> prefabs;
    std::unordered_map<std::string, Resources::AssetLoader> loaders;
    std::vector<Resources::Provider> providers;
    std::vector<Resources::PrefabProvider> prefabProviders;
    // nullptr entries remember paths with no file and no provider, so a miss costs one look-up.
    // Files that failed to load are not remembered: the next Load tries (and logs) again.
    std::unordered_map<std::string, std::unique_ptr<Object>> assets;
};

// Needed when the root or the providers change, since a path that had nothing may now be found.
// Loaded assets stay, so pointers already handed out remain valid.
void ForgetMisses(State& s) {
    std::erase_if(s.assets, [](const auto& kv) { return kv.second == nullptr; });
}

// The result type must accept nullptr, which stands for a failure as well as for a callback that
// found nothing.
template <typename F>
auto Guarded(const std::string& what, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const std::exception& e) {
        Debug::LogError("Resources: " + what + " failed: " + e.what());
    } catch (...) {
        Debug::LogError("Resources: " + what + " failed");
    }
    return nullptr;
}

// 32 MiB, applied to the file size before reading and again by the JSON parser.
constexpr size_t kMaxAssetBytes = 32u << 20;

State& S() {
    static State s;
    return s;
}

// The asset its "$class" loader builds from the text; nullptr after logging what is wrong.
std::unique_ptr<Object> ParseAsset(const State& s, const std::string& text, const std::string& key) {
    auto j = ParseJson(text, kMaxAssetBytes);
    if (!j) {
        Debug::LogError("Resources: '" + key + "' is not valid JSON" +
                        (text.empty() ? " (the file is empty)" : ""));
        return nullptr;
    }
    if (!j->is_object()) {
        Debug::LogError("Resources: '" + key + "' is JSON but not an object");
        return nullptr;
    }
    auto cls = j->find("$class");
    if (cls == j->end() || !cls->is_string()) {
        Debug::LogError("Resources: '" + key + "' names no \"$class\"");
        return nullptr;
    }
    auto lit = s.loaders.find(cls->get<std::string>());
    if (lit == s.loaders.end()) {
        Debug::LogError("Resources: '" + key + "' is of unknown class '" + cls->get<std::string>() + "'");
        return nullptr;
    }
    // Copied, because a loader that registers another one for its own class would replace the
    // entry while it runs.
    auto loader = lit->second;
    const Json& doc = *j;
    return Guarded("the loader of '" + key + "'", [&] { return loader(doc, key); });
}

// The text of an asset file; none, after logging what is wrong, when it cannot be one.
std::optional<std::string> ReadAssetText(const std::filesystem::path& file, const std::string& key) {
    // The error_code overloads report failures here instead of throwing out of LoadAsset.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        Debug::LogError("Resources: '" + key + "' is a directory, not a file (" + file.string() + ")");
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(file, ec)) {
        Debug::LogError("Resources: '" + key + "' is not a regular file (" + file.string() + ")");
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        Debug::LogError("Resources: '" + key + "' could not be read: " + ec.message());
        return std::nullopt;
    }
    if (size > kMaxAssetBytes) {
        Debug::LogError("Resources: '" + key + "' is " + std::to_string(size) + " bytes, over the " +
                        std::to_string(kMaxAssetBytes >> 20) + " MiB one asset may have");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        Debug::LogError("Resources: '" + key + "' could not be opened for reading");
        return std::nullopt;
    }
    std::ostringstream ss;
    // Inserting an empty stream buffer would set the failure bit, so an empty file is skipped; its
    // empty text is then reported by ParseAsset.
    if (size > 0) ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// Assets already loaded from the former root stay cached; call UnloadAll as well to read them
// again.
void Resources::SetRoot(std::filesystem::path root) {
    S().root = std::move(root);
    ForgetMisses(S());
}

const std::filesystem::path& Resources::Root() { return S().root; }

void Resources::RegisterPrefab(std::string path, PrefabRecipe recipe) {
    // Drops the prefab built by an earlier recipe, so the next LoadPrefab uses the new one;
    // pointers to the old prefab dangle. Must come before `path` is moved from.
    S().prefabs.erase(path);
    S().recipes[std::move(path)] = std::move(recipe);
}

// No misses to forget here, as LoadPrefab does not remember them.
void Resources::RegisterPrefabProvider(PrefabProvider provider) { S().prefabProviders.push_back(std::move(provider)); }

// Looks at recipes only: a prefab that a provider would supply gives false, even once it is
// cached.
bool Resources::HasPrefab(std::string_view path) { return S().recipes.count(std::string(path)) != 0; }

void Resources::RegisterLoader(std::string className, AssetLoader loader) {
    S().loaders[std::move(className)] = std::move(loader);
}

void Resources::RegisterProvider(Provider provider) {
    S().providers.push_back(std::move(provider));
    ForgetMisses(S());
}

// Accepts relative paths with forward slashes and no ".." segment. Only whole segments count:
// "a/../b" is refused, "a..b/c" is accepted.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    // Refuses a drive prefix such as "C:", which would replace the root when joined to it on
    // Windows.
    if (path.size() > 1 && path[1] == ':') return false;
    size_t start = 0;
    // With <=, a path ending in a slash has its empty last segment checked too; the loop ends once
    // `start` passes the size.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

void Resources::LogBadField(const std::string& path, const std::string& field) {
    Debug::LogError("Resources: '" + path + "' has a bad value in field '" + field + "'");
}

// Returns the shared cached prefab itself, not a copy. A failed build is not cached, so the next
// call runs the recipe or providers again.
GameObject* Resources::LoadPrefab(std::string_view path) {
    if (!IsSafePath(path)) {
        Debug::LogError("Resources: refused path '" + std::string(path) + "'");
        return nullptr;
    }
    State& s = S();
    if (auto it = s.prefabs.find(path); it != s.prefabs.end()) return it->second.get();
    std::string key(path);
    auto rit = s.recipes.find(key);
    std::unique_ptr<GameObject> built;
    if (rit != s.recipes.end()) {
        // Copied, since the recipe may register prefabs itself and change the map while it runs.
        auto recipe = rit->second;
        if (!recipe) return nullptr;
        built = Guarded("the prefab recipe of '" + key + "'", recipe);
    } else {
        // Goes by index and rereads the size because a provider may register another during the
        // call, which can reallocate the vector; the copy below is for the same reason.
        for (size_t i = 0; i < s.prefabProviders.size() && !built; ++i) {
            auto provider = s.prefabProviders[i];
            built = Guarded("a prefab provider for '" + key + "'", [&] { return provider(key); });
        }
    }
    if (!built) return nullptr;
    if (built->IsInScene() || built->parent()) {
        // Made with GameObject::Create instead of CreateDetached: the scene owns it, not us.
        Debug::LogError("Resources: the prefab recipe of '" + key + "' returned an object that is in a scene");
        (void)built.release();
        return nullptr;
    }
    GameObject* raw = built.get();
    s.prefabs[key] = std::move(built);
    return raw;
}

Object* Resources::LoadAsset(std::string_view path) {
    if (!IsSafePath(path)) {
        Debug::LogError("Resources: refused path '" + std::string(path) + "'");
        return nullptr;
    }
    State& s = S();
    std::string key(path);
    // A hit may be a remembered miss, which returns nullptr without asking the providers or the
    // disk.
    if (auto it = s.assets.find(key); it != s.assets.end()) return it->second.get();

    std::unique_ptr<Object> obj;
    bool failed = false;  // a file was there but did not load
    for (size_t i = 0; i < s.providers.size() && !obj; ++i) {
        auto provider = s.providers[i];
        obj = Guarded("a provider for '" + key + "'", [&] { return provider(key); });
    }
    if (!obj) {
        // "ui/panel" becomes ui/panel.json under the root. Providers were asked first, so their
        // asset hides a file of the same path.
        std::filesystem::path file = s.root / (key + ".json");
        std::error_code ec;
        const auto status = std::filesystem::status(file, ec);
        if (!ec && std::filesystem::exists(status)) {
            failed = true;
            if (std::optional<std::string> text = ReadAssetText(file, key)) {
                obj = ParseAsset(s, *text, key);
            }
        }
    }
    // Names the asset after its last path segment, "panel" for "ui/panel", replacing a name its
    // loader or provider set.
    if (auto* so = dynamic_cast<ScriptableObject*>(obj.get())) {
        auto slash = key.find_last_of('/');
        so->name = slash == std::string::npos ? key : key.substr(slash + 1);
    }
    if (!obj && failed) return nullptr;
    Object* raw = obj.get();
    // Also stores nullptr when neither a provider nor a file had the path.
    s.assets[key] = std::move(obj);
    return raw;
}

// Destroys each cached object but keeps the registrations, so later loads build new ones.
void Resources::UnloadAll() {
    S().assets.clear();
    S().prefabs.clear();
}

// Unlike UnloadAll, this drops the registrations too: recipes, loaders and providers must be
// registered again before the next load.
void Resources::Reset() {
    State& s = S();
    s.assets.clear();
    s.prefabs.clear();
    s.recipes.clear();
    s.loaders.clear();
    s.providers.clear();
    s.prefabProviders.clear();
    s.root = std::filesystem::path(FUSECLASH_SOURCE_DIR) / "resources";
}

}  // namespace engine
