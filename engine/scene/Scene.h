#pragma once
// Scenes: recipes registered by name and build index; single and additive loads, async unload, the
// active scene and its changed event, DontDestroyOnLoad.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    // A new root object of this scene.
    GameObject* CreateRoot(std::string name);

private:
    friend class GameObject;
    friend class SceneManager;
    friend GameObject* Instantiate(const GameObject*, GameObject*, bool);
    friend class Engine;
    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Progress of an asynchronous scene load or unload; done one frame after it was asked for.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.f;
    bool allowSceneActivation = true;
    Event<> completed;
};

class SceneManager {
public:
    using Recipe = std::function<void(Scene&)>;
    // Build indexes follow registration order unless given.
    static int Register(std::string name, Recipe recipe, int buildIndex = -1);
    static bool IsRegistered(std::string_view name);

    // Applied at the end of the current frame; at once when no frame is running.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();  // loaded scenes, DontDestroyOnLoad not counted
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static std::vector<Scene*> LoadedScenes(bool includeDontDestroy = true);

    static void DontDestroyOnLoad(GameObject* root);

    // (previous, next)
    static Event<Scene*, Scene*> activeSceneChanged;
    static Event<Scene*, LoadSceneMode> sceneLoaded;
    static Event<Scene*> sceneUnloaded;

private:
    friend class Engine;
    static void ProcessPending();
    static void Reset();
};

}  // namespace engine
