#pragma once
// Pointer events in the manner of the engine's event system. A component receives an event by
// deriving from the handler interface. ui::PointerDown(go, pos) and friends deliver an event to
// the nearest object from `go` upwards that has an enabled, active handler for it, and call every
// such handler on that object; they return that object, or nullptr when nobody handled it.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

struct PointerEventData {
    Vector2 position{0.f};
    Vector2 pressPosition{0.f};
    Vector2 delta{0.f};
    int button = 0;       // 0 = primary
    int clickCount = 0;
    bool used = false;
    GameObject* pointerPress = nullptr;  // the object that took the last press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

namespace ui {

GameObject* PointerDown(GameObject* go, Vector2 screenPos);
GameObject* PointerUp(GameObject* go, Vector2 screenPos);
GameObject* PointerEnter(GameObject* go, Vector2 screenPos);
GameObject* PointerExit(GameObject* go, Vector2 screenPos);
GameObject* PointerClick(GameObject* go, Vector2 screenPos);
GameObject* BeginDrag(GameObject* go, Vector2 screenPos);
GameObject* Drag(GameObject* go, Vector2 screenPos, Vector2 delta);
GameObject* EndDrag(GameObject* go, Vector2 screenPos);

// A quick tap: down, up, then click when down and up reached the same object. True when the
// click was handled.
bool Tap(GameObject* go, Vector2 screenPos);

}  // namespace ui
}  // namespace engine
