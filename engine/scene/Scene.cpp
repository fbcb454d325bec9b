#include "engine/scene/Scene.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <map>

namespace engine {

Event<Scene*, Scene*> SceneManager::activeSceneChanged;
Event<Scene*, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene*> SceneManager::sceneUnloaded;

namespace {

struct Registered {
    std::string name;
    int buildIndex;
    SceneManager::Recipe recipe;
};

struct PendingLoad {
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    int readyFrame;  // applied at the end of this frame or later
};

struct PendingUnload {
    Scene* scene;
    std::shared_ptr<AsyncOperation> op;
    int readyFrame;
};

std::vector<Registered> gRegistry;
std::vector<std::unique_ptr<Scene>> gScenes;  // gScenes[0] is DontDestroyOnLoad
Scene* gActive = nullptr;
std::vector<PendingLoad> gLoads;
std::vector<PendingUnload> gUnloads;

const Registered* FindRegistered(int buildIndex) {
    for (auto& r : gRegistry)
        if (r.buildIndex == buildIndex) return &r;
    return nullptr;
}
const Registered* FindRegistered(std::string_view name) {
    for (auto& r : gRegistry)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::CreateRoot(std::string n) {
    auto go = GameObject::CreateDetached(std::move(n));
    GameObject* raw = go.get();
    roots_.push_back(std::move(go));
    raw->SetSceneRecursive(this);
    Engine::RefreshHierarchy(raw);
    return raw;
}

int SceneManager::Register(std::string name, Recipe recipe, int buildIndex) {
    if (buildIndex < 0) {
        buildIndex = 0;
        for (auto& r : gRegistry) buildIndex = std::max(buildIndex, r.buildIndex + 1);
    }
    for (auto& r : gRegistry)
        if (r.name == name) {
            r.recipe = std::move(recipe);
            r.buildIndex = buildIndex;
            return buildIndex;
        }
    gRegistry.push_back({std::move(name), buildIndex, std::move(recipe)});
    return buildIndex;
}

bool SceneManager::IsRegistered(std::string_view name) { return FindRegistered(name) != nullptr; }

namespace {
void DestroyScene(Scene* s) {
    // Destroy roots newest first so later objects cannot reach freed earlier ones in OnDestroy.
    while (s->rootCount() > 0) {
        auto roots = s->GetRootGameObjects();
        Engine::DestroyNow(roots.back());
    }
}
}  // namespace

void SceneManager::ProcessPending() {
    const int frame = Time::frameCount();
    // Unloads first, then loads, each in request order.
    std::vector<PendingUnload> unloads;
    std::erase_if(gUnloads, [&](PendingUnload& u) {
        if (u.readyFrame > frame) return false;
        unloads.push_back(std::move(u));
        return true;
    });
    for (auto& u : unloads) {
        auto it = std::find_if(gScenes.begin(), gScenes.end(), [&](auto& p) { return p.get() == u.scene; });
        if (it != gScenes.end()) {
            Scene* s = it->get();
            DestroyScene(s);
            s->loaded_ = false;
            sceneUnloaded.Invoke(s);
            std::unique_ptr<Scene> owned = std::move(*it);
            gScenes.erase(it);
            if (gActive == s) {
                Scene* next = gScenes.size() > 1 ? gScenes[1].get() : nullptr;
                gActive = next;
                activeSceneChanged.Invoke(s, next);
            }
        }
        u.op->progress = 1.f;
        u.op->isDone = true;
        u.op->completed.Invoke();
    }

    std::vector<PendingLoad> loads;
    std::erase_if(gLoads, [&](PendingLoad& l) {
        if (l.readyFrame > frame) return false;
        loads.push_back(std::move(l));
        return true;
    });
    for (auto& l : loads) {
        const Registered* reg = FindRegistered(l.buildIndex);
        if (!reg) continue;
        Scene* previous = gActive;
        if (l.mode == LoadSceneMode::Single) {
            // Every loaded scene but DontDestroyOnLoad goes.
            while (gScenes.size() > 1) {
                Scene* s = gScenes.back().get();
                DestroyScene(s);
                s->loaded_ = false;
                sceneUnloaded.Invoke(s);
                if (gActive == s) gActive = nullptr;
                gScenes.pop_back();
            }
        }
        auto scene = std::make_unique<Scene>();
        Scene* s = scene.get();
        s->name_ = reg->name;
        s->buildIndex_ = reg->buildIndex;
        s->loaded_ = true;
        gScenes.push_back(std::move(scene));
        if (l.mode == LoadSceneMode::Single) gActive = s;
        Engine::SetBuildingScene(s);
        auto recipe = reg->recipe;
        if (recipe) recipe(*s);
        Engine::SetBuildingScene(nullptr);
        sceneLoaded.Invoke(s, l.mode);
        if (l.mode == LoadSceneMode::Single && previous != s) activeSceneChanged.Invoke(previous, s);
        if (l.op) {
            l.op->progress = 1.f;
            l.op->isDone = true;
            l.op->completed.Invoke();
        }
    }
}

namespace {
std::shared_ptr<AsyncOperation> Queue(int buildIndex, LoadSceneMode mode, bool async) {
    if (!FindRegistered(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // A plain load lands at the end of this frame, an async one at the end of the next.
    const int frame = Time::frameCount() + (async ? 1 : 0);
    gLoads.push_back({buildIndex, mode, op, frame});
    return op;
}
}  // namespace

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!Queue(buildIndex, mode, false)) return false;
    if (!Engine::InFrame()) ProcessPending();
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

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* s = GetSceneByName(name);
    if (!s || s == gScenes[0].get()) {
        Debug::LogError("Scene '" + std::string(name) + "' is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    gUnloads.push_back({s, op, Time::frameCount() + 1});
    return op;
}

Scene* SceneManager::GetActiveScene() {
    if (gScenes.empty()) Reset();
    return gActive;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene == gScenes[0].get()) return false;
    if (scene == gActive) return true;
    Scene* prev = gActive;
    gActive = scene;
    activeSceneChanged.Invoke(prev, scene);
    return true;
}

int SceneManager::sceneCount() { return static_cast<int>(gScenes.size()) - 1; }

Scene* SceneManager::GetSceneAt(int index) {
    if (index < 0 || index + 1 >= static_cast<int>(gScenes.size())) return nullptr;
    return gScenes[static_cast<size_t>(index) + 1].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (size_t i = 1; i < gScenes.size(); ++i)
        if (gScenes[i]->name_ == name) return gScenes[i].get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes(bool includeDontDestroy) {
    if (gScenes.empty()) Reset();
    std::vector<Scene*> out;
    for (size_t i = includeDontDestroy ? 0 : 1; i < gScenes.size(); ++i) out.push_back(gScenes[i].get());
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* root) {
    if (!root) return;
    if (root->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + root->name + "'");
        return;
    }
    if (gScenes.empty()) Reset();
    Scene* ddol = gScenes[0].get();
    if (root->scene_ == ddol) return;
    Scene* from = root->scene_;
    if (!from) return;
    for (size_t i = 0; i < from->roots_.size(); ++i)
        if (from->roots_[i].get() == root) {
            auto owned = std::move(from->roots_[i]);
            from->roots_.erase(from->roots_.begin() + static_cast<long>(i));
            ddol->roots_.push_back(std::move(owned));
            root->SetSceneRecursive(ddol);
            return;
        }
}

void SceneManager::Reset() {
    // Destroy objects scene by scene, newest first.
    while (!gScenes.empty()) {
        DestroyScene(gScenes.back().get());
        gScenes.pop_back();
    }
    gLoads.clear();
    gUnloads.clear();
    activeSceneChanged.Clear();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    auto ddol = std::make_unique<Scene>();
    ddol->name_ = "DontDestroyOnLoad";
    ddol->loaded_ = true;
    gScenes.push_back(std::move(ddol));
    // A default scene so objects can be made before any recipe is loaded.
    auto untitled = std::make_unique<Scene>();
    untitled->name_ = "Untitled";
    untitled->loaded_ = true;
    gActive = untitled.get();
    gScenes.push_back(std::move(untitled));
}

}  // namespace engine
