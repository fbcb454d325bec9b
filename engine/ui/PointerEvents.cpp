/*
 * Delivers each pointer event by walking up from the given object to the first one with a live
 * handler, then calling its handlers there. The public functions differ only in handler type and
 * event data; Execute does the walk and the calls. FindHandler makes the same walk without calling
 * anything, which lets Tap compare who took the press with who would take the click. Handlers can
 * destroy or disable objects, so Refs are held across calls and rechecked.
 */
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine::ui {
namespace {

// A component that is not a Behaviour has no enabled state to test, so implementing the interface
// is enough.
template <typename H>
bool Live(Component* c) {
    if (!dynamic_cast<H*>(c)) return false;
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

// Finds the handling object, then calls its handlers. Handlers are taken as Refs first, so one
// that destroys another is safe.
template <typename H, typename Call>
GameObject* Execute(GameObject* go, PointerEventData& data, const Call& call) {
    // An inactive starting object ends the search at once; the event does not pass on to its
    // active ancestors.
    if (!go || !go->activeInHierarchy()) return nullptr;
    for (GameObject* g = go; g; g = g->parent()) {
        std::vector<Ref<Component>> handlers;
        for (auto& c : g->components())
            if (Live<H>(c.get())) handlers.emplace_back(c.get());
        if (handlers.empty()) continue;
        // Held as a Ref so that a handler destroying the object does not leave a dangling pointer
        // to return.
        Ref<GameObject> target(g);
        for (auto& h : handlers) {
            Component* c = h.get();
            // Checked again because an earlier handler may have disabled or destroyed this one
            // since the list was made.
            if (c && Live<H>(c)) call(dynamic_cast<H*>(c), data);
        }
        return target.get();
    }
    return nullptr;
}

template <typename H>
GameObject* FindHandler(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return nullptr;
    for (GameObject* g = go; g; g = g->parent()) {
        for (auto& c : g->components())
            if (Live<H>(c.get())) return g;
    }
    return nullptr;
}

// The press position equals the current one, in drags too, since no state is kept between events.
PointerEventData Data(Vector2 pos) {
    PointerEventData d;
    d.position = pos;
    d.pressPosition = pos;
    return d;
}

}  // namespace

GameObject* PointerDown(GameObject* go, Vector2 p) {
    auto d = Data(p);
    return Execute<IPointerDownHandler>(go, d, [](IPointerDownHandler* h, PointerEventData& e) { h->OnPointerDown(e); });
}
GameObject* PointerUp(GameObject* go, Vector2 p) {
    auto d = Data(p);
    return Execute<IPointerUpHandler>(go, d, [](IPointerUpHandler* h, PointerEventData& e) { h->OnPointerUp(e); });
}
GameObject* PointerEnter(GameObject* go, Vector2 p) {
    auto d = Data(p);
    return Execute<IPointerEnterHandler>(go, d, [](IPointerEnterHandler* h, PointerEventData& e) { h->OnPointerEnter(e); });
}
GameObject* PointerExit(GameObject* go, Vector2 p) {
    auto d = Data(p);
    return Execute<IPointerExitHandler>(go, d, [](IPointerExitHandler* h, PointerEventData& e) { h->OnPointerExit(e); });
}
GameObject* PointerClick(GameObject* go, Vector2 p) {
    auto d = Data(p);
    d.clickCount = 1;
    return Execute<IPointerClickHandler>(go, d, [](IPointerClickHandler* h, PointerEventData& e) { h->OnPointerClick(e); });
}
GameObject* BeginDrag(GameObject* go, Vector2 p) {
    auto d = Data(p);
    return Execute<IBeginDragHandler>(go, d, [](IBeginDragHandler* h, PointerEventData& e) { h->OnBeginDrag(e); });
}
GameObject* Drag(GameObject* go, Vector2 p, Vector2 delta) {
    auto d = Data(p);
    d.delta = delta;
    return Execute<IDragHandler>(go, d, [](IDragHandler* h, PointerEventData& e) { h->OnDrag(e); });
}
GameObject* EndDrag(GameObject* go, Vector2 p) {
    auto d = Data(p);
    return Execute<IEndDragHandler>(go, d, [](IEndDragHandler* h, PointerEventData& e) { h->OnEndDrag(e); });
}

// A child with only a down handler inside a parent with only a click handler gives no click: the
// child took the press, the parent is found for the click, and the two differ.
bool Tap(GameObject* go, Vector2 p) {
    if (!go) return false;
    Ref<GameObject> ref(go);
    // As the engine's event system: the press goes to the down handler, or else to the click
    // handler; the click fires only when the release finds that same click handler.
    Ref<GameObject> press(PointerDown(go, p));
    if (!ref) return false;
    // Searches from the original object, as no down handler reported a target.
    if (!press) press = Ref<GameObject>(FindHandler<IPointerClickHandler>(ref.get()));
    PointerUp(ref.get(), p);
    if (!ref) return false;
    // Searched afresh after the release, because the down and up handlers may have changed which
    // object would take the click.
    GameObject* click = FindHandler<IPointerClickHandler>(ref.get());
    if (!click || click != press.get()) return false;
    return PointerClick(click, p) != nullptr;
}

}  // namespace engine::ui
