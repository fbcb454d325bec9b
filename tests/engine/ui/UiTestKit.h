#pragma once
// Small builders for UI tests: a screen canvas and widgets placed in screen pixels.
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"

namespace engine::testing {

inline Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = ui::CreateObject(name);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// A rectangle whose lower-left corner is at `pos` (screen pixels) with `size`, under a screen
// canvas (or any parent whose rectangle starts at the screen's origin).
inline GameObject* MakeBox(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    GameObject* go = ui::CreateObject(name, parent);
    auto* rt = RectTransform::Of(go);
    rt->set_anchors(Vector2(0.f), Vector2(0.f));
    rt->set_pivot(Vector2(0.f));
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(pos);
    return go;
}

inline Button* MakeButton(GameObject* parent, const std::string& name, Vector2 pos = {100, 100},
                          Vector2 size = {200, 100}, int* clicks = nullptr) {
    GameObject* go = MakeBox(parent, name, pos, size);
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
}

}  // namespace engine::testing
