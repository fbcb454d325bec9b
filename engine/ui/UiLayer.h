#pragma once
// Shared plumbing of the UI layer: the reset listener (registered on first use), a keep-alive store
// for handles made in code (sprites, textures, materials), and helpers that build UI objects.
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {

// The layer of UI objects.
constexpr int kLayerUI = 5;

// Registers the layer's reset listener and asset loaders once; cheap after the first call.
void EnsureLayer();
// Runs `fn` at every engine reset (after the scenes are gone). Registration order is kept.
void OnLayerReset(std::function<void()> fn);
// Keeps a handle made in code alive until the next engine reset and returns it.
Object* KeepUntilReset(std::unique_ptr<Object> handle);

// A new UI object (RectTransform, UI layer) under `parent` (scene or detached tree), or a root
// of the active scene.
GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
// A detached UI root, outside every scene (prefab recipes).
std::unique_ptr<GameObject> CreateDetachedObject(std::string name);

}  // namespace engine::ui
