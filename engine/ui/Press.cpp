/*
 * Decides whether a widget can be pressed and, if so, taps it at its centre. Reason runs its
 * checks in a fixed order and returns the first failure as text; an empty string means the press
 * may go ahead. CanPress and the widget form of Press both rest on it, so the query and the action
 * follow the same rules. The name form finds a Button first and then hands it to the widget form.
 */
#include "engine/ui/Press.h"

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {

bool IsInSubtree(const GameObject* go, const GameObject* root) {
    for (const GameObject* g = go; g; g = g->parent())
        if (g == root) return true;
    return false;
}

Vector2 CenterOf(const GameObject* go) {
    if (auto* rt = RectTransform::Of(go)) return rt->WorldCenter();
    const Vector3 p = go->transform()->position();
    return Vector2(p.x, p.y);
}

std::string Reason(const Selectable* s) {
    if (!s || !s->gameObject()) return "no such widget";
    const GameObject* go = s->gameObject();
    if (!go->activeInHierarchy()) return "object is inactive";
    if (!s->enabled()) return "component is disabled";
    if (!s->interactable) return "not interactable";

    // The stop flag is tested only after the groups on one object have been looked at, so
    // ignoreParentGroups shuts out the ancestors but not a second group on the same object.
    for (const GameObject* g = go; g; g = g->parent()) {
        bool stop = false;
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            const std::string where = "canvas group on '" + g->name + "'";
            if (!cg->interactable) return where + " is not interactable";
            if (!cg->blocksRaycasts) return where + " does not block raycasts";
            // Written as a negation so that a NaN alpha counts as invisible too.
            if (!(cg->alpha() > 0.f)) return where + " is invisible (alpha 0)";
            if (cg->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    for (const GameObject* g = go; g; g = g->parent())
        for (auto* c : g->GetComponents<Canvas>())
            if (!c->enabled()) return "canvas on '" + g->name + "' is disabled";

    const Vector2 centre = CenterOf(go);
    const Rect screen{0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (centre.x < screen.xMin() || centre.x > screen.xMax() || centre.y < screen.yMin() || centre.y > screen.yMax())
        return "centre is off the screen";

    DrawOrder own;
    // If the walk does not reach the widget, own keeps index -1 and sorting order 0, so a hit on
    // sorting order 0 or higher still counts as above it.
    const auto hits = RaycastAll(centre, go, &own);
    for (const RaycastHit& h : hits) {
        if (!(own < h.order)) break;  // hits are topmost first: the rest are below the widget
        // A label inside a button is drawn after the button but is part of it, so the search moves
        // on to the next hit.
        if (IsInSubtree(h.gameObject, go)) continue;
        return "covered by '" + h.gameObject->name + "'";
    }
    return {};
}

}  // namespace

bool CanPress(const Selectable* s, std::string* why) {
    std::string r = Reason(s);
    if (why) *why = r;
    return r.empty();
}

bool Press(Selectable* s) {
    const std::string r = Reason(s);
    if (!r.empty()) {
        Debug::Logf("ui::Press: '{}' refused: {}", s && s->gameObject() ? s->gameObject()->name.str() : std::string("?"), r);
        return false;
    }
    Tap(s->gameObject(), CenterOf(s->gameObject()));
    return true;
}

Button* FindButton(const GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    // A matching name without a Button does not end the search; the children are still tried.
    if (root->name == name)
        if (auto* b = root->GetComponent<Button>()) return b;
    for (auto& c : root->children())
        if (Button* b = FindButton(c.get(), name)) return b;
    return nullptr;
}

bool Press(const GameObject* root, std::string_view buttonName) {
    Button* b = FindButton(root, buttonName);
    if (!b) {
        Debug::Logf("ui::Press: '{}' refused: no button of that name under '{}'", buttonName,
                    root ? root->name.str() : std::string("?"));
        return false;
    }
    return Press(b);
}

}  // namespace engine::ui
