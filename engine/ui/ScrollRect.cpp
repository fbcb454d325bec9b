/*
 * Moves content inside a view by drags, leftover speed and direct position changes, all of which
 * end in MoveContent, the step that shifts the content and tells listeners. Drags, ScrollBy and
 * the inertia in LateUpdate first pass their step through ClampDelta, which applies the axis
 * switches and bounds. Setting a normalised position limits the target itself and ignores those
 * switches. A drag leaves its last speed in velocity_, and LateUpdate spends it once the drag has
 * ended.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(gameObject());
}

// Measures the content in the view's local space as the box enclosing its four transformed
// corners, so rotated or scaled content is covered too. Returns false with both outputs untouched
// when either rectangle is missing.
bool ScrollRect::Bounds(Rect& cb, Rect& vb) const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return false;
    vb = v->rect();
    const auto corners = c->GetWorldCorners();
    Vector2 mn(1e30f), mx(-1e30f);
    for (const auto& w : corners) {
        const Vector3 p = v->InverseTransformPoint(w);
        mn = glm::min(mn, Vector2(p));
        mx = glm::max(mx, Vector2(p));
    }
    cb = Rect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return Vector2(0.f);
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        const float cMin = a ? cb.y : cb.x, cSize = a ? cb.height : cb.width;
        const float vMin = a ? vb.y : vb.x, vSize = a ? vb.height : vb.width;
        const float range = cSize - vSize;
        // With no room to scroll a ratio would divide by about zero, so the answer is just 1 or 0,
        // by whether the content starts below the view's minimum edge.
        if (range <= 0.001f) out[a] = vMin > cMin ? 1.f : 0.f;
        else out[a] = (vMin - cMin) / range;
    }
    return out;
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    Vector2 delta(0.f);
    for (int a = 0; a < 2; ++a) {
        const float cMin = a ? cb.y : cb.x, cSize = a ? cb.height : cb.width;
        const float vMin = a ? vb.y : vb.x, vSize = a ? vb.height : vb.width;
        const float range = cSize - vSize;
        if (range <= 0.f) continue;
        // The inverse of the getter: 0.25 with a range of 200 and a view starting at 0 puts the
        // content's minimum at -50.
        const float target = vMin - std::clamp(v[a], 0.f, 1.f) * range;
        delta[a] = target - cMin;
    }
    MoveContent(delta);
}

// The other axis is read and written back to hold it still, though a value outside 0 to 1 is
// pulled into that range when the axis has room to scroll.
void ScrollRect::set_horizontalNormalizedPosition(float v) { set_normalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::set_verticalNormalizedPosition(float v) { set_normalizedPosition({normalizedPosition().x, v}); }

Vector2 ScrollRect::ClampDelta(Vector2 d) const {
    if (!horizontal) d.x = 0.f;
    if (!vertical) d.y = 0.f;
    if (movementType == MovementType::Unrestricted) return d;
    Rect cb, vb;
    if (!Bounds(cb, vb)) return Vector2(0.f);
    for (int a = 0; a < 2; ++a) {
        const float cMin = a ? cb.y : cb.x, cSize = a ? cb.height : cb.width;
        const float vMin = a ? vb.y : vb.x, vSize = a ? vb.height : vb.width;
        // Content smaller than the view stays where it is on that axis.
        if (cSize <= vSize) {
            d[a] = 0.f;
            continue;
        }
        // For a view from 0 to 100 and content of size 300 the minimum may lie between -200 and 0.
        // At -190, a step of -30 is cut to -10.
        const float lo = vMin + vSize - cSize;  // lowest allowed content min
        const float hi = vMin;                   // highest allowed content min
        d[a] = std::clamp(cMin + d[a], lo, hi) - cMin;
    }
    return d;
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v || (delta.x == 0.f && delta.y == 0.f)) return;
    // Subtracting two transformed points cancels the view's position and leaves the step with its
    // rotation and scale, as a world offset.
    const Vector3 w0 = v->TransformPoint(Vector3(0.f));
    const Vector3 w1 = v->TransformPoint(Vector3(delta, 0.f));
    c->set_position(c->position() + (w1 - w0));
    c->anchoredPosition();  // settle the new placement
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::ScrollBy(Vector2 delta) { MoveContent(ClampDelta(delta)); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = Vector2(0.f);
    dragDelta_ = Vector2(0.f);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_) return;
    const Vector2 d = ClampDelta(e.delta);
    MoveContent(d);
    dragDelta_ = d;
    const float dt = Time::unscaledDeltaTime();
    // The speed comes from the clamped step, so pulling against a bound leaves none. A frame with
    // zero time keeps the previous speed.
    if (dt > 0.f) velocity_ = d / dt;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia) velocity_ = Vector2(0.f);
}

void ScrollRect::LateUpdate() {
    if (dragging_ || (velocity_.x == 0.f && velocity_.y == 0.f)) return;
    const float dt = Time::unscaledDeltaTime();
    if (!inertia) {
        velocity_ = Vector2(0.f);
        return;
    }
    const Vector2 wanted = velocity_ * dt;
    const Vector2 moved = ClampDelta(wanted);
    MoveContent(moved);
    // Stopped by a bound on an axis: no speed left on it.
    for (int a = 0; a < 2; ++a)
        if (std::fabs(moved[a] - wanted[a]) > 1e-4f) velocity_[a] = 0.f;
    // Raising the rate to the power of dt makes the decay independent of frame rate: at 0.135,
    // 13.5% of the speed is left after one second.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
    // Exponential decay only creeps towards zero, so speeds under one unit per second are cut off
    // to end the motion.
    if (std::fabs(velocity_.x) < 1.f) velocity_.x = 0.f;
    if (std::fabs(velocity_.y) < 1.f) velocity_.y = 0.f;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2(0.f);
}

void ScrollRect::OnCloned(const CloneMap& map) {
    content.Remap(map);
    viewport.Remap(map);
}

}  // namespace engine
