/*
 * Enabled canvases register in a shared list, so that a screen change can refit them all. Fitting
 * sizes the RectTransform in UI units and scales it back to pixels. Root and sorting queries climb
 * the parents and skip disabled canvases.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Debug.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
// Entries can become null when a canvas is gone, so users of the list test each one.
std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
}  // namespace

void Canvas::set_scaleFactor(float s) {
    // Written as a negation so that NaN is refused too; the old factor stays in place.
    if (!(s > 0.f) || !std::isfinite(s)) {
        Debug::LogWarningf("Canvas '{}': refused scale factor {}", name(), s);
        return;
    }
    scaleFactor_ = s;
    FitToScreen();
}

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
        for (auto* c : g->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
        for (auto* c : g->GetComponents<Canvas>())
            if (c->enabled()) root = c;
    return root;
}

int Canvas::effectiveSortingOrder() const {
    // A canvas without a game object counts as root and returns here, so the parent walk below can
    // rely on gameObject().
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        for (auto* c : g->GetComponents<Canvas>())
            if (c->enabled()) return c->effectiveSortingOrder();
    return sortingOrder;
}

Rect Canvas::pixelRect() const {
    if (renderMode != RenderMode::WorldSpace)
        return Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    auto* rt = RectTransform::Of(this);
    return rt ? rt->WorldRect() : Rect{};
}

void Canvas::FitToScreen() {
    if (renderMode == RenderMode::WorldSpace || !gameObject() || !isRootCanvas()) return;
    auto* rt = RectTransform::Of(this);
    if (!rt) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    rt->set_anchors(Vector2(0.f), Vector2(0.f));
    rt->set_pivot(Vector2(0.5f));
    // On a 1920 x 1080 screen with factor 2 the size is 960 x 540 units, and the scale of 2 below
    // brings it back to full pixels.
    rt->set_sizeDelta(Vector2(w / scaleFactor_, h / scaleFactor_));
    rt->localRotation = Quaternion(1.f, 0.f, 0.f, 0.f);
    rt->localScale = Vector3(scaleFactor_);
    rt->set_position(Vector3(w * 0.5f, h * 0.5f, rt->position().z));
    rt->anchoredPosition();  // take the new placement over now
    rt->PushSubtree();
}

void Canvas::RefreshRootCanvases() {
    auto list = Enabled();  // fitting never enables or disables, but stay safe
    for (auto& c : list)
        if (c) c->FitToScreen();
}

void Canvas::Awake() {
    ui::EnsureLayer();
    // FitToScreen needs a RectTransform and does nothing without one, so a plain transform is
    // replaced here.
    if (!RectTransform::Of(gameObject())) gameObject()->ReplaceTransform<RectTransform>();
}

void Canvas::OnEnable() {
    auto& list = Enabled();
    std::erase_if(list, [](const Ref<Canvas>& c) { return !c; });
    list.push_back(Ref<Canvas>(this));
    FitToScreen();
}

void Canvas::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

}  // namespace engine
