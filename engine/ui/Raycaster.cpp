/*
 * Walks the loaded scenes depth first, gives the objects it visits a draw order, and collects the
 * graphics whose world quad contains a point. Canvas and group state is passed down by value, so
 * one branch cannot affect its siblings, while a single counter runs through the whole walk.
 * RaycastAll and DrawOrderOf use the same walk, so their orders can be compared as long as the
 * hierarchy stays unchanged.
 */
#include "engine/ui/Raycaster.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {
namespace {

struct Walk {
    int sorting = 0;
    bool underCanvas = false;
    bool blocks = true;
};

// Visits the drawn objects in draw order; `visit(go, order, blocks)` returns false to stop.
template <typename Visit>
bool Traverse(GameObject* go, Walk w, int64_t& counter, const Visit& visit) {
    // Returning true skips just this branch; false would end the whole walk.
    if (!go->activeInHierarchy()) return true;
    const auto& comps = go->components();
    // Entry 0 is the transform: never a canvas, group or graphic.
    for (size_t i = 1; i < comps.size(); ++i) {
        const Component* comp = comps[i].get();
        if (auto* c = dynamic_cast<const Canvas*>(comp)) {
            if (!c->enabled()) return true;  // a disabled canvas draws nothing below it
            if (!w.underCanvas || c->overrideSorting) w.sorting = c->sortingOrder;
            w.underCanvas = true;
        } else if (auto* g = dynamic_cast<const CanvasGroup*>(comp)) {
            // An ignoring group starts afresh from its own value, so it can let rays hit again
            // below a non-blocking ancestor. Otherwise one non-blocking group is enough to switch
            // hits off for the branch.
            if (g->enabled()) w.blocks = g->ignoreParentGroups ? g->blocksRaycasts : (w.blocks && g->blocksRaycasts);
        }
    }
    // The number is taken before the children are visited, which places a parent below them.
    const DrawOrder order{w.sorting, counter++};
    if (!visit(go, order, w.blocks)) return false;
    for (size_t i = 0; i < go->children().size(); ++i)
        if (!Traverse(go->children()[i].get(), w, counter, visit)) return false;
    return true;
}

template <typename Visit>
void TraverseAll(const Visit& visit) {
    int64_t counter = 0;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            if (!Traverse(root, Walk{}, counter, visit)) return;
}

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

bool QuadContains(const Vector3* c, Vector2 p) {
    bool anyPos = false, anyNeg = false;
    for (int i = 0; i < 4; ++i) {
        // Inside, the point is on the same side of all four edges, whichever way the corners wind.
        // For a unit square listed from (0,0) by way of (0,1), the point (0.5, 0.5) gives -0.5
        // four times, while (2, 0.5) gives both -2 and +1. A zero sets neither flag, so edges
        // count as inside.
        const float k = Cross(Vector2(c[i]), Vector2(c[(i + 1) % 4]), p);
        if (k > 0.f) anyPos = true;
        if (k < 0.f) anyNeg = true;
    }
    return !(anyPos && anyNeg);
}

std::vector<RaycastHit> RaycastAll(Vector2 p, const GameObject* orderOf, DrawOrder* orderOut) {
    std::vector<RaycastHit> hits;
    TraverseAll([&](GameObject* go, DrawOrder order, bool blocks) {
        // Recorded before the blocks test, so an object whose group lets rays through still gets
        // its order.
        if (go == orderOf && orderOut) *orderOut = order;
        if (!blocks) return true;
        const auto& comps = go->components();
        for (size_t i = 1; i < comps.size(); ++i) {
            auto* g = dynamic_cast<Graphic*>(comps[i].get());
            if (!g || !g->enabled() || !g->raycastTarget) continue;
            auto* rt = RectTransform::Of(go);
            if (!rt) break;
            const auto corners = rt->GetWorldCorners();
            if (QuadContains(corners.data(), p)) hits.push_back(RaycastHit{g, go, order});
        }
        return true;
    });
    // The swapped arguments put the topmost first. Graphics on one object share an order, and the
    // stable sort keeps them in component order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return b.order < a.order; });
    return hits;
}

std::vector<RaycastHit> RaycastAll(Vector2 p) { return RaycastAll(p, nullptr, nullptr); }

DrawOrder DrawOrderOf(const GameObject* target) {
    DrawOrder found;
    if (!target || !target->activeInHierarchy()) return found;
    TraverseAll([&](GameObject* go, DrawOrder order, bool) {
        if (go != target) return true;
        found = order;
        return false;
    });
    return found;
}

GameObject* TapAt(Vector2 p) {
    auto hits = RaycastAll(p);
    if (hits.empty()) return nullptr;
    // Handlers run by the tap may destroy the object, so the result is read back through the Ref
    // and not from a raw pointer held across the call.
    Ref<GameObject> hit(hits.front().gameObject);
    Tap(hit.get(), p);
    return hit.get();
}

}  // namespace engine::ui
