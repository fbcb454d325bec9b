/*
 * Turns scene requests into changes to one ordered list of live scenes. Load and unload calls
 * check their arguments and queue an entry; ProcessPending takes the entries that are due,
 * destroys old root objects, runs the registered recipe on a new Scene and fires the static
 * events. Index 0 of the list belongs to DontDestroyOnLoad, so searches and counts of ordinary
 * scenes start at 1. EnsureScenes creates the two starting scenes on demand, so no separate
 * initialisation call is needed.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

Event<Scene*, Scene*> SceneManager::activeSceneChanged;
Event<Scene*, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene*> SceneManager::sceneUnloaded;

namespace {

// Register keeps both the name and the build index unique across the registry, so a lookup by
// either has at most one match.
struct Registered {
    std::string name;
    int buildIndex;
    SceneManager::Recipe recipe;
};

struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
    // Shared with the caller, who can change allowSceneActivation while the load is still queued.
    std::shared_ptr<AsyncOperation> op;
    int readyFrame;  // applied at the end of this frame or later
};

// Holds the handle rather than a Scene pointer: if the scene goes away before the unload is due,
// the handle simply matches nothing.
struct PendingUnload {
    int handle;
    std::shared_ptr<AsyncOperation> op;
    int readyFrame;
};

struct SceneState {
    std::vector<Registered> registry;
    std::vector<std::unique_ptr<Scene>> scenes;  // scenes[0] is DontDestroyOnLoad
    // Points into scenes and owns nothing; it is null for a short time while a single load swaps
    // the scenes.
    Scene* active = nullptr;
    std::vector<PendingLoad> loads;
    std::vector<PendingUnload> unloads;
    // Unloaded scenes stay in memory until the events naming them are over.
    std::vector<std::unique_ptr<Scene>> retired;
    int nextHandle = 0;
    // True while ProcessPending runs. LoadScene checks it, so a load requested by a recipe or
    // event handler is queued instead of starting inside another load.
    bool processing = false;
};

// Never freed, so no scene object is torn down during static destruction at exit.
SceneState& S() {
    static auto* s = new SceneState();
    return *s;
}

// The result points into the registry vector, so a later Register or ClearRegistry can leave it
// dangling. Copy what is needed before running a recipe or handler.
const Registered* FindRegistered(int buildIndex) {
    for (auto& r : S().registry)
        if (r.buildIndex == buildIndex) return &r;
    return nullptr;
}
const Registered* FindRegistered(std::string_view name) {
    for (auto& r : S().registry)
        if (r.name == name) return &r;
    return nullptr;
}

// Destroys the scene's roots but leaves the Scene itself in the list; callers remove it
// afterwards. The eight rounds bound the work when each OnDestroy spawns another object, and
// whatever remains is reported.
void DestroyScene(Scene* s) {
    // Roots newest first. OnDestroy may spawn objects into this scene; they go in later rounds.
    for (int round = 0; round < 8 && s->rootCount() > 0; ++round) {
        // Iterates over a copy of the pointers, since destroying an object may change the scene's
        // own root list.
        auto roots = s->GetRootGameObjects();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) Engine::DestroyNow(*it);
    }
    if (s->rootCount() > 0)
        Debug::LogError("Scene '" + s->name() + "': objects kept spawning while it was unloaded");
}

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// The scene takes ownership before SetSceneRecursive and RefreshHierarchy run, so the object is
// already one of its roots by then. The returned pointer does not own it.
GameObject* Scene::CreateRoot(std::string n) {
    auto go = GameObject::CreateDetached(std::move(n));
    GameObject* raw = go.get();
    roots_.push_back(std::move(go));
    raw->SetSceneRecursive(this);
    Engine::RefreshHierarchy(raw);
    return raw;
}

// Adds a recipe, or replaces the one already stored under this name. Returns the build index used,
// or -1 with nothing changed when another scene holds that index.
int SceneManager::Register(std::string name, Recipe recipe, int buildIndex) {
    auto& reg = S().registry;
    if (buildIndex < 0) {
        if (const Registered* r = FindRegistered(name)) {
            buildIndex = r->buildIndex;
        } else {
            buildIndex = 0;
            // One past the highest index in use, so gaps are not filled: with 0 and 5 taken, the
            // next scene gets 6. An empty registry gives 0.
            for (auto& r : reg) buildIndex = std::max(buildIndex, r.buildIndex + 1);
        }
    }
    // The conflict check runs over the whole registry before anything is written, so a refused
    // call leaves the old entry intact.
    for (auto& r : reg)
        if (r.name != name && r.buildIndex == buildIndex) {
            Debug::LogError("Scene '" + name + "' cannot take build index " + std::to_string(buildIndex) +
                            " of scene '" + r.name + "'");
            return -1;
        }
    for (auto& r : reg)
        if (r.name == name) {
            r.recipe = std::move(recipe);
            r.buildIndex = buildIndex;
            return buildIndex;
        }
    reg.push_back({std::move(name), buildIndex, std::move(recipe)});
    return buildIndex;
}

bool SceneManager::IsRegistered(std::string_view name) { return FindRegistered(name) != nullptr; }

void SceneManager::ClearRegistry() { S().registry.clear(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().registry.size()); }

// Applies everything due at the current frame. Handlers and recipes may queue more work, which
// later rounds pick up if it is due. After eight rounds the rest stays queued for the next call,
// so a scene that keeps loading itself cannot hang the frame.
void SceneManager::ProcessPending() {
    SceneState& st = S();
    if (st.processing) return;  // a recipe asked for a load: the loop below picks it up
    EnsureScenes();
    Engine::DispatchScope scope;
    st.processing = true;
    for (int round = 0; round < 8; ++round) {
        if (!ProcessPendingOnce()) break;
    }
    st.processing = false;
    // Cleared only after the last round, because handlers have been given pointers to these
    // scenes.
    st.retired.clear();
}

bool SceneManager::ProcessPendingOnce() {
    SceneState& st = S();
    const int frame = Time::frameCount();
    bool any = false;

    // Unloads first, then loads, each in request order.
    std::vector<PendingUnload> unloads;
    // Due entries are moved out of the queue before any is applied, so callbacks can queue new
    // unloads without disturbing the loop below.
    std::erase_if(st.unloads, [&](PendingUnload& u) {
        if (u.readyFrame > frame) return false;
        unloads.push_back(std::move(u));
        return true;
    });
    for (auto& u : unloads) {
        any = true;
        auto it = std::find_if(st.scenes.begin() + 1, st.scenes.end(), [&](auto& p) { return p->handle_ == u.handle; });
        // A size above 2 means DontDestroyOnLoad plus at least two ordinary scenes, so one is left
        // after this unload. The request was checked when queued, but other unloads or loads may
        // have been applied since.
        if (it != st.scenes.end() && st.scenes.size() > 2) {
            Scene* s = it->get();
            DestroyScene(s);
            s->loaded_ = false;
            // Searched again by pointer, because OnDestroy code has run since the first search and
            // the old iterator may no longer be valid.
            it = std::find_if(st.scenes.begin() + 1, st.scenes.end(), [&](auto& p) { return p.get() == s; });
            st.retired.push_back(std::move(*it));
            st.scenes.erase(it);
            sceneUnloaded.Invoke(s);
            // The oldest remaining ordinary scene takes over. This comes after the erase, so index
            // 1 cannot be the scene just removed.
            if (st.active == s) {
                st.active = st.scenes[1].get();
                activeSceneChanged.Invoke(s, st.active);
            }
        }
        // The operation finishes even when the scene was already gone, so a caller waiting on it
        // is released.
        u.op->progress = 1.f;
        u.op->isDone = true;
        u.op->completed.Invoke();
    }

    std::vector<PendingLoad> loads;
    std::erase_if(st.loads, [&](PendingLoad& l) {
        if (l.readyFrame > frame) return false;
        // A held load stays queued and is looked at again on each pass; it does not hold back
        // other loads.
        if (l.op && !l.op->allowSceneActivation) {
            l.op->progress = 0.9f;
            return false;
        }
        loads.push_back(std::move(l));
        return true;
    });
    for (auto& l : loads) {
        any = true;
        const Registered* reg = FindRegistered(l.buildIndex);
        if (!reg) continue;
        // Name, index and recipe are copied because reg points into the registry vector, which may
        // reallocate if the recipe registers a scene.
        const std::string name = reg->name;
        const int buildIndex = reg->buildIndex;
        const Recipe recipe = reg->recipe;  // a recipe may register scenes
        Scene* previous = st.active;
        if (l.mode == LoadSceneMode::Single) {
            // Every loaded scene but DontDestroyOnLoad goes; the active one last, so objects
            // spawned while the others go still land in a live scene.
            for (size_t i = st.scenes.size(); i-- > 1;) {
                Scene* s = st.scenes[i].get();
                if (s == st.active) continue;
                DestroyScene(s);
            }
            if (st.active) DestroyScene(st.active);
            std::vector<Scene*> gone;
            // All old scenes leave the list before the first sceneUnloaded event, so handlers find
            // none of them by lookup. They are moved to retired, which keeps the pointers in gone
            // readable.
            while (st.scenes.size() > 1) {
                Scene* s = st.scenes.back().get();
                s->loaded_ = false;
                gone.push_back(s);
                st.retired.push_back(std::move(st.scenes.back()));
                st.scenes.pop_back();
            }
            st.active = nullptr;
            for (Scene* s : gone) sceneUnloaded.Invoke(s);
        }
        auto scene = std::make_unique<Scene>();
        Scene* s = scene.get();
        s->name_ = name;
        s->buildIndex_ = buildIndex;
        s->handle_ = ++st.nextHandle;
        s->loaded_ = true;
        st.scenes.push_back(std::move(scene));
        // An additive load leaves the active scene alone unless there is none.
        if (l.mode == LoadSceneMode::Single || !st.active) st.active = s;
        Engine::SetBuildingScene(s);
        if (recipe) {
            // A recipe that throws is logged and the scene stays loaded with whatever was built so
            // far. The steps below still run, so the building scene is reset and the operation
            // completes.
            try {
                recipe(*s);
            } catch (const std::exception& e) {
                Debug::LogError("Scene '" + name + "' failed to build: " + e.what());
            } catch (...) {
                Debug::LogError("Scene '" + name + "' failed to build");
            }
        }
        Engine::SetBuildingScene(nullptr);
        sceneLoaded.Invoke(s, l.mode);
        // The recipe or a sceneLoaded handler may have made another scene active, so the change is
        // announced only if this scene still is.
        if (st.active == s && previous != s) activeSceneChanged.Invoke(previous, s);
        if (l.op) {
            l.op->progress = 1.f;
            l.op->isDone = true;
            l.op->completed.Invoke();
        }
    }
    return any;
}

namespace {
// Checks the index and queues the load; null means it is not registered. Asked for at frame 10, a
// plain load becomes due at frame 10 and an async one at 11.
std::shared_ptr<AsyncOperation> Queue(int buildIndex, LoadSceneMode mode, bool async) {
    if (!FindRegistered(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // A plain load lands at the end of this frame, an async one at the end of the next.
    const int frame = Time::frameCount() + (async ? 1 : 0);
    S().loads.push_back({buildIndex, mode, op, frame});
    return op;
}
}  // namespace

// True means the request was accepted, not that the recipe succeeded. Inside a frame or during
// processing the scene does not exist yet when this returns.
bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!Queue(buildIndex, mode, false)) return false;
    if (!Engine::InFrame() && !S().processing) ProcessPending();
    return true;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const Registered* r = FindRegistered(name);
    if (!r) {
        Debug::LogError("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    return LoadScene(r->buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Queue(buildIndex, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const Registered* r = FindRegistered(name);
    if (!r) {
        Debug::LogError("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    return Queue(r->buildIndex, mode, true);
}

// Searching from index 1 rejects DontDestroyOnLoad as well as unknown scenes, and the pointer is
// only compared until it has been found in the list.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    EnsureScenes();
    SceneState& st = S();
    const bool loaded = scene && std::any_of(st.scenes.begin() + 1, st.scenes.end(),
                                             [&](auto& p) { return p.get() == scene; });
    if (!loaded) {
        Debug::LogError("UnloadSceneAsync: the scene is not loaded");
        return nullptr;
    }
    // Counts unloads already queued for other scenes. Those for this scene are left out, so asking
    // twice for the same scene does not count against it.
    const int pending = static_cast<int>(std::count_if(st.unloads.begin(), st.unloads.end(), [&](auto& u) {
        return u.handle != scene->handle_;
    }));
    // Leaves at least one ordinary scene once all queued unloads are applied. With A, B and C
    // loaded the list has 4 entries: if A is queued, B gives 4 - 1 - 1 = 2 and is accepted; C then
    // gives 4 - 1 - 2 = 1 and is refused.
    if (static_cast<int>(st.scenes.size()) - 1 - pending <= 1) {
        Debug::LogError("UnloadSceneAsync: the last loaded scene '" + scene->name_ + "' cannot be unloaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    st.unloads.push_back({scene->handle_, op, Time::frameCount() + 1});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* s = GetSceneByName(name);
    if (!s) {
        Debug::LogError("Scene '" + std::string(name) + "' is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(s);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    Scene* s = GetSceneByBuildIndex(buildIndex);
    if (!s) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(s);
}

Scene* SceneManager::GetActiveScene() {
    EnsureScenes();
    return S().active;
}

// Takes effect at once, without the queue. Choosing the scene that is already active succeeds
// without firing the event.
bool SceneManager::SetActiveScene(Scene* scene) {
    EnsureScenes();
    SceneState& st = S();
    if (!scene || !scene->loaded_ || scene == st.scenes[0].get()) return false;
    if (scene == st.active) return true;
    Scene* prev = st.active;
    st.active = scene;
    activeSceneChanged.Invoke(prev, scene);
    return true;
}

int SceneManager::sceneCount() {
    EnsureScenes();
    return static_cast<int>(S().scenes.size()) - 1;
}

// Index 0 is the first ordinary scene, stored at position 1. With two such scenes the list has 3
// entries, so index 2 fails the test 2 + 1 >= 3 and gives null.
Scene* SceneManager::GetSceneAt(int index) {
    EnsureScenes();
    auto& scenes = S().scenes;
    if (index < 0 || index + 1 >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<size_t>(index) + 1].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    EnsureScenes();
    auto& scenes = S().scenes;
    for (size_t i = 1; i < scenes.size(); ++i)
        if (scenes[i]->name_ == name) return scenes[i].get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    EnsureScenes();
    auto& scenes = S().scenes;
    for (size_t i = 1; i < scenes.size(); ++i)
        if (scenes[i]->buildIndex_ == buildIndex) return scenes[i].get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes(bool includeDontDestroy) {
    EnsureScenes();
    auto& scenes = S().scenes;
    std::vector<Scene*> out;
    out.reserve(scenes.size());
    for (size_t i = includeDontDestroy ? 0 : 1; i < scenes.size(); ++i) out.push_back(scenes[i].get());
    return out;
}

int SceneManager::LoadedSceneCount() {
    EnsureScenes();
    return static_cast<int>(S().scenes.size());
}

// Does no range check and does not create the starting scenes; call LoadedSceneCount first and
// stay below its result.
Scene* SceneManager::LoadedSceneAt(int index) { return S().scenes[static_cast<size_t>(index)].get(); }

// Moves ownership of a live root to scene 0 without destroying or recreating it, so pointers to
// the object stay valid. Does nothing if it is already there.
void SceneManager::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    if (obj->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + obj->name + "'");
        return;
    }
    EnsureScenes();
    Scene* ddol = S().scenes[0].get();
    Scene* from = obj->scene_;
    if (!from || from == ddol) return;
    for (size_t i = 0; i < from->roots_.size(); ++i)
        if (from->roots_[i].get() == obj) {
            auto owned = std::move(from->roots_[i]);
            from->roots_.erase(from->roots_.begin() + static_cast<long>(i));
            ddol->roots_.push_back(std::move(owned));
            obj->SetSceneRecursive(ddol);
            return;
        }
}

// Expects an empty list: DontDestroyOnLoad must be pushed first to land at index 0. No events are
// fired for these two scenes.
void SceneManager::MakeFreshScenes() {
    SceneState& st = S();
    auto ddol = std::make_unique<Scene>();
    ddol->name_ = "DontDestroyOnLoad";
    ddol->handle_ = ++st.nextHandle;
    ddol->loaded_ = true;
    st.scenes.push_back(std::move(ddol));
    // A default scene so objects can be made before any recipe is loaded.
    auto untitled = std::make_unique<Scene>();
    untitled->name_ = "Untitled";
    untitled->handle_ = ++st.nextHandle;
    untitled->loaded_ = true;
    st.active = untitled.get();
    st.scenes.push_back(std::move(untitled));
}

void SceneManager::EnsureScenes() {
    if (S().scenes.empty()) MakeFreshScenes();
}

// Drops queued work and event listeners and replaces all scenes, but keeps the registry.
// nextHandle is not rewound either, so handles from before the reset are not reused.
void SceneManager::Reset() {
    SceneState& st = S();
    Engine::DispatchScope scope;
    // Fresh scenes first, so anything spawned while the old ones go lands in a live scene.
    auto old = std::move(st.scenes);
    st.scenes.clear();
    st.loads.clear();
    st.unloads.clear();
    // Listeners are removed before the old scenes are torn down, so they hear nothing of the
    // reset.
    activeSceneChanged.Clear();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    MakeFreshScenes();
    // Newest first, DontDestroyOnLoad last.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        DestroyScene(it->get());
        (*it)->loaded_ = false;
    }
}

}  // namespace engine
