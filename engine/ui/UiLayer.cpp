/*
 * Builds UI objects and ties the UI's shared state to the engine's reset. Each public helper calls
 * EnsureLayer first, so the reset listener and sprite loader are in place before anything is
 * stored or created. A reset empties the kept handles but leaves the reset actions, which run
 * again at the next one.
 */
#include "engine/ui/UiLayer.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace engine::ui {
namespace {

struct State {
    std::vector<std::function<void()>> resetActions;
    std::vector<std::unique_ptr<Object>> kept;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

void EnsureLayer() {
    static const bool once = [] {
        Engine::AddResetListener([] {
            S().kept.clear();
            Screen::Reset();
            // Loops over a copy because an action may itself call OnLayerReset, and push_back
            // could reallocate the vector under the loop.
            auto actions = S().resetActions;
            for (auto& fn : actions) fn();
            // Resources forget loaders when they are reset; put ours back.
            Sprite::RegisterLoader();
        });
        Sprite::RegisterLoader();
        return true;
    }();
    (void)once;
}

void OnLayerReset(std::function<void()> fn) {
    EnsureLayer();
    S().resetActions.push_back(std::move(fn));
}

Object* KeepUntilReset(std::unique_ptr<Object> handle) {
    EnsureLayer();
    // Read before the move empties `handle`; the object itself stays at the same address.
    Object* raw = handle.get();
    if (raw) S().kept.push_back(std::move(handle));
    return raw;
}

GameObject* CreateObject(std::string name, GameObject* parent) {
    EnsureLayer();
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->layer = kLayerUI;
    go->ReplaceTransform<RectTransform>()->OnParentChanged(false);
    return go;
}

std::unique_ptr<GameObject> CreateDetachedObject(std::string name) {
    EnsureLayer();
    auto go = GameObject::CreateDetached(std::move(name));
    go->layer = kLayerUI;
    go->ReplaceTransform<RectTransform>();
    return go;
}

}  // namespace engine::ui
