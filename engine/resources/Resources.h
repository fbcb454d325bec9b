#pragma once
// Resources::Load<T>(path): one shared instance per path, or empty when the path is missing or holds
// another type. Prefabs are object trees built once by a recipe registered under their path and
// kept outside every scene. Data assets are JSON files under the resource root,
// "<root>/<path>.json", whose "$class" member names the loader that builds them; a file there that
// cannot be one (a directory, over the 32 MiB cap, not a JSON object, no known "$class") is absent
// with one error saying which. Paths with ".." or absolute paths are refused.
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/tasks/Task.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Base of data assets (tables, fighter data, configuration objects).
class ScriptableObject : public Object {
public:
    std::string name;
    ~ScriptableObject() override = default;
};

class Resources {
public:
    using PrefabRecipe = std::function<std::unique_ptr<GameObject>()>;
    // Builds an asset from its file's JSON; nullptr (after logging) when the content does not fit.
    using AssetLoader = std::function<std::unique_ptr<Object>(const Json& j, const std::string& path)>;
    // Supplies non-file assets (clips, sprites, handles) by path; nullptr when it has none.
    using Provider = std::function<std::unique_ptr<Object>(const std::string& path)>;

    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    static void RegisterPrefab(std::string path, PrefabRecipe recipe);
    static bool HasPrefab(std::string_view path);
    static void RegisterLoader(std::string className, AssetLoader loader);
    static void RegisterProvider(Provider provider);
    // Builds prefabs for paths no recipe names (models described by data files); nullptr when it
    // has none. The built tree is kept like a recipe's.
    using PrefabProvider = std::function<std::unique_ptr<GameObject>(const std::string& path)>;
    static void RegisterPrefabProvider(PrefabProvider provider);

    // A loader that reads every declared field of T (T has Fields()); a bad field fails the asset.
    template <typename T>
    static void RegisterFieldAsset(std::string className) {
        RegisterLoader(std::move(className), [](const Json& j, const std::string& path) -> std::unique_ptr<Object> {
            auto obj = std::make_unique<T>();
            ReadErrors errs;
            FromJson(j, *obj, &errs);
            if (!errs.empty()) {
                LogBadField(path, errs.First());
                return nullptr;
            }
            return obj;
        });
    }

    template <typename T>
    static T* Load(std::string_view path) {
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return LoadPrefab(path);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            GameObject* go = LoadPrefab(path);
            return go ? go->GetComponent<T>() : nullptr;
        } else {
            return dynamic_cast<T*>(LoadAsset(path));
        }
    }

    // Done one frame later, as the engine's asynchronous load.
    template <typename T>
    static Task<T*> LoadAsync(std::string path) {
        co_await NextFrame{};
        co_return Load<T>(path);
    }

    static bool IsSafePath(std::string_view path);
    // Drops every cached asset and built prefab (recipes stay registered).
    static void UnloadAll();
    // Forget recipes, loaders and providers too (fresh engine).
    static void Reset();
    static void LogBadField(const std::string& path, const std::string& field);

private:
    static GameObject* LoadPrefab(std::string_view path);
    static Object* LoadAsset(std::string_view path);
};

}  // namespace engine
