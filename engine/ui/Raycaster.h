#pragma once
// Which graphics a pointer at a screen point would hit, in draw order.
//
// Draw order: by the sorting order of the canvas an object is under (a root canvas's, or a
// nested canvas's own with overrideSorting), then by hierarchy order (scenes in load order,
// depth first, parents before children, earlier siblings before later ones). Later is on top.
//
// A graphic takes a ray when it is enabled and active, raycastTarget is set, no disabled canvas
// is above it, every canvas group above it blocks raycasts, and its world rectangle contains the
// point (edges included). Alpha does not matter: an invisible blocker still takes rays.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class Graphic;
}

namespace engine::ui {

struct DrawOrder {
    int sortingOrder = 0;
    int64_t index = -1;  // hierarchy order; -1: not drawn (inactive, not in a scene)
    bool operator<(const DrawOrder& o) const {
        return sortingOrder != o.sortingOrder ? sortingOrder < o.sortingOrder : index < o.index;
    }
};

struct RaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    DrawOrder order;
};

// Every graphic a ray at `screenPos` hits, topmost first.
std::vector<RaycastHit> RaycastAll(Vector2 screenPos);
// The same, also giving the draw order of `orderOf` in the same pass (unchanged when not drawn).
std::vector<RaycastHit> RaycastAll(Vector2 screenPos, const GameObject* orderOf, DrawOrder* orderOut);
// The draw order of an object (index -1 when it is not drawn).
DrawOrder DrawOrderOf(const GameObject* go);
// True when `p` lies in the quad of `corners` (edges included; any orientation).
bool QuadContains(const Vector3* corners, Vector2 p);

// A tap at a screen point: the topmost hit object gets down, up and click. Returns the object
// that was hit, or nullptr.
GameObject* TapAt(Vector2 screenPos);

}  // namespace engine::ui
