#pragma once
// Scenes: recipes registered by name and build index; single and additive loads, async unload, the
// active scene and its changed event, DontDestroyOnLoad.
//
// A load asked for during a frame is applied at the end of that frame (LoadSceneAsync: at the end
// of the next one); asked for between frames, LoadScene applies at once. A single load unloads
// every loaded scene but DontDestroyOnLoad, then builds the new one and makes it active; the
// recipe's objects get Awake and OnEnable as they are made, Start on the next frame. The last
// loaded scene cannot be unloaded (a scene is always active).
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
    // Unique for the life of the process; stays valid to compare after the scene is unloaded.
    int handle() const { return handle_; }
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
    int handle_ = 0;
    bool loaded_ = false;
    OwnedList<GameObject> roots_;
};

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Progress of an asynchronous scene load or unload; done one frame after it was asked for. A load
// with allowSceneActivation false waits at progress 0.9 until it is set back to true.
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
    // Forgets every registration (Engine::Reset keeps them: games register once at boot).
    static void ClearRegistry();

    // Applied at the end of the current frame; at once when no frame is running.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // nullptr (and an error logged) for a scene that is not loaded, DontDestroyOnLoad, or the
    // last loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();  // loaded scenes, DontDestroyOnLoad not counted
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    // Registered scenes (the build list).
    static int sceneCountInBuildSettings();
    // DontDestroyOnLoad first (when included), then the loaded scenes in load order.
    static std::vector<Scene*> LoadedScenes(bool includeDontDestroy = true);
    // The same order without building a list: visit(root) for every root object of those scenes,
    // stopping at the first that returns true (then true). The visit must not add or remove roots
    // or scenes.
    template <typename Visit>
    static bool VisitLoadedRoots(Visit&& visit) {
        for (int i = 0, n = LoadedSceneCount(); i < n; ++i)
            for (const auto& root : LoadedSceneAt(i)->roots_)
                if (visit(root.get())) return true;
        return false;
    }

    // Moves the root of `obj` out of its scene into DontDestroyOnLoad (a warning for non-roots).
    static void DontDestroyOnLoad(GameObject* root);

    // (previous, next). `previous` may be an unloaded scene: compare it, do not read it.
    static Event<Scene*, Scene*> activeSceneChanged;
    static Event<Scene*, LoadSceneMode> sceneLoaded;
    static Event<Scene*> sceneUnloaded;

private:
    friend class Engine;
    // Over LoadedScenes(true).
    static int LoadedSceneCount();
    static Scene* LoadedSceneAt(int index);
    static void ProcessPending();
    static bool ProcessPendingOnce();
    static void MakeFreshScenes();
    static void EnsureScenes();
    static void Reset();
};

}  // namespace engine
