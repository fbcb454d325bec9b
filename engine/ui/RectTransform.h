#pragma once
// The transform of UI objects: a rectangle placed relative to its parent's rectangle.
//
//   size             = parentSize * (anchorMax - anchorMin) + sizeDelta
//   rect (local)     = { -pivot * size, size }
//   localPosition.xy = parentRect.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot)
//                      + anchoredPosition
//
// anchors, pivot, sizeDelta and anchoredPosition are what is stored; the inherited localPosition
// follows them. Changing a rectangle keeps the anchored positions of the whole subtree, so
// stretched children follow a resized parent. A localPosition written from outside (a world-space
// move, SetParent keeping the world placement) is taken over as the new anchored position on the
// next read. A parent that is not a RectTransform counts as an empty rectangle at its origin.
// Install with go->ReplaceTransform<RectTransform>() or ui::CreateObject.
#include "engine/core/GameObject.h"

#include <array>

namespace engine {

class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)

    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    RectTransform(const RectTransform& o);
    RectTransform& operator=(const RectTransform&) = delete;

    // nullptr when the object has a plain Transform.
    static RectTransform* Of(const GameObject* go);
    static RectTransform* Of(const Component* c) { return c ? Of(c->gameObject()) : nullptr; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vector2 offsetMax() const;  // upper-right corner relative to the upper-right anchor

    void set_anchorMin(Vector2 v);
    void set_anchorMax(Vector2 v);
    void set_anchors(Vector2 min, Vector2 max);
    void set_pivot(Vector2 v);
    void set_sizeDelta(Vector2 v);
    void set_anchoredPosition(Vector2 v);
    void set_offsetMin(Vector2 v);
    void set_offsetMax(Vector2 v);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const;
    // The parent's rectangle size ((0, 0) without a RectTransform parent).
    Vector2 parentSize() const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right. For screen-space
    // canvases world space is screen pixels.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // The world-space corners' axis-aligned bounds (x, y).
    Rect WorldRect() const;
    Vector2 WorldCenter() const;

    // Makes the size on one axis `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent: anchors (0,0)-(1,1), no offsets.
    void StretchToParent();

    void OnParentChanged(bool worldPositionStays) override;

    // Re-applies the stored anchored positions of this subtree to the local positions (after the
    // parent rectangle changed behind the subtree's back, e.g. a canvas following the screen).
    void PushSubtree();

private:
    Vector2 AnchorReference() const;
    void Absorb() const;  // take over a localPosition written from outside
    void Push();          // localPosition.xy := anchor reference + anchoredPosition
    void Reanchor();      // Push, unless localPosition was written from outside (then Absorb)
    template <typename F>
    void ChangeRect(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
    mutable Vector2 anchoredPosition_{0.f, 0.f};
    // The localPosition (x, y) this component last wrote or read; any other value was written
    // from outside. NaN at first, so a position carried over by ReplaceTransform is taken over.
    mutable Vector2 synced_;
};

}  // namespace engine
