#pragma once
// A scrolling view: `content` moves inside `viewport` (its own rectangle when unset), by drags
// and by its velocity, which decays with decelerationRate per second of unscaled time. Normalised
// positions run from 0 (left, bottom) to 1 (right, top); with Clamped or Elastic movement the
// content never leaves its bounds (elastic overshoot is not simulated).
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_COMPONENT(ScrollRect)

    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2(0.f); }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void set_normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void set_horizontalNormalizedPosition(float v);
    void set_verticalNormalizedPosition(float v);

    // Moves the content by `delta` in viewport space on the enabled axes (clamped as configured).
    void ScrollBy(Vector2 delta);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    RectTransform* View() const;
    // Content bounds and view bounds in viewport space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    void MoveContent(Vector2 delta);
    Vector2 ClampDelta(Vector2 delta) const;

    Vector2 velocity_{0.f};
    Vector2 dragDelta_{0.f};
    bool dragging_ = false;
};

}  // namespace engine
