/*
 * Stores a rectangle as anchors, pivot, sizeDelta and anchoredPosition, and derives localPosition
 * from them. Absorb and Push are the two directions of that sync, and synced_ holds the last value
 * both sides agreed on, which shows whether someone else has moved the object. Setters that alter
 * the rectangle go through ChangeRect, which absorbs the subtree before the change and pushes it
 * afterwards. Sizes are not cached: each read climbs the chain of RectTransform parents.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace engine {
namespace {

RectTransform* ParentRect(const RectTransform* rt) {
    GameObject* p = rt->gameObject() ? rt->gameObject()->parent() : nullptr;
    return p ? RectTransform::Of(p) : nullptr;
}

// Goes on through objects with a plain Transform, so rectangles further down are reached as well.
template <typename Fn>
void ForSubtree(GameObject* go, const Fn& fn) {
    if (auto* rt = RectTransform::Of(go)) fn(rt);
    for (auto& c : go->children()) ForSubtree(c.get(), fn);
}

}  // namespace

RectTransform::RectTransform() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    synced_ = Vector2(nan, nan);
}

RectTransform::RectTransform(const RectTransform& o) : Transform(o) {
    o.Absorb();  // a clone starts from the template's settled values
    anchorMin_ = o.anchorMin_;
    anchorMax_ = o.anchorMax_;
    pivot_ = o.pivot_;
    sizeDelta_ = o.sizeDelta_;
    anchoredPosition_ = o.anchoredPosition_;
    synced_ = o.synced_;
}

RectTransform* RectTransform::Of(const GameObject* go) {
    Transform* t = go ? go->transform() : nullptr;
    if (!t) return nullptr;
    // Layout asks this up the parent chain many times a frame: the exact classes are told apart
    // without a cast.
    const std::type_info& type = typeid(*t);
    if (type == typeid(RectTransform)) return static_cast<RectTransform*>(t);
    if (type == typeid(Transform)) return nullptr;
    // Only classes derived from one of the two get this far and need the real cast.
    return dynamic_cast<RectTransform*>(t);
}

Vector2 RectTransform::parentSize() const {
    const RectTransform* p = ParentRect(this);
    return p ? p->size() : Vector2(0.f);
}

Vector2 RectTransform::size() const { return parentSize() * (anchorMax_ - anchorMin_) + sizeDelta_; }

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect(this);
    if (!p) return Vector2(0.f);
    const Rect pr = p->rect();
    const Vector2 ps(pr.width, pr.height);
    // The point in the parent's space from which anchoredPosition is measured. A parent 800 wide
    // with pivot 0.5 starts at x = -400; anchors 0.25 to 0.75 with an own pivot of 0 give -400 +
    // 800 * 0.25 = -200.
    return Vector2(pr.x, pr.y) + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Absorb() const {
    const Vector2 local(localPosition.x, localPosition.y);
    // NaN equals nothing, so a synced_ of NaN leads to a take-over whatever localPosition holds.
    if (local == synced_) return;
    anchoredPosition_ = local - AnchorReference();
    synced_ = local;
}

void RectTransform::Push() {
    const Vector2 local = AnchorReference() + anchoredPosition_;
    localPosition.x = local.x;
    localPosition.y = local.y;
    synced_ = local;
}

template <typename F>
void RectTransform::ChangeRect(F&& change) {
    GameObject* go = gameObject();
    if (!go) {
        Absorb();
        change();
        Push();
        return;
    }
    // Positions written from outside must be converted while the old rectangles still stand. After
    // the change they would be measured from the new anchor references and come out as different
    // anchored positions.
    ForSubtree(go, [](RectTransform* rt) { rt->Absorb(); });
    change();
    ForSubtree(go, [](RectTransform* rt) { rt->Push(); });
}

// There is no Absorb here, so a localPosition written from outside anywhere in the subtree is
// overwritten by the stored layout.
void RectTransform::PushSubtree() {
    if (gameObject()) ForSubtree(gameObject(), [](RectTransform* rt) { rt->Push(); });
}

Vector2 RectTransform::anchoredPosition() const {
    Absorb();
    return anchoredPosition_;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.f) - pivot_); }

void RectTransform::set_anchorMin(Vector2 v) { ChangeRect([&] { anchorMin_ = v; }); }
void RectTransform::set_anchorMax(Vector2 v) { ChangeRect([&] { anchorMax_ = v; }); }
void RectTransform::set_anchors(Vector2 mn, Vector2 mx) {
    ChangeRect([&] {
        anchorMin_ = mn;
        anchorMax_ = mx;
    });
}
void RectTransform::set_pivot(Vector2 v) { ChangeRect([&] { pivot_ = v; }); }
void RectTransform::set_sizeDelta(Vector2 v) { ChangeRect([&] { sizeDelta_ = v; }); }

void RectTransform::set_anchoredPosition(Vector2 v) {
    // Only this object's position changes; children are relative to it.
    anchoredPosition_ = v;
    // No Absorb is needed first, as the old anchored position is replaced whole and the anchor
    // reference does not depend on it.
    Push();
}

void RectTransform::set_offsetMin(Vector2 v) {
    ChangeRect([&] {
        // Moves the lower-left corner and leaves the upper-right one in place. Size 100, pivot 0.5
        // and position 0 give an offsetMin of -50; setting -30 makes offset 20, size 80 and
        // position 10, and offsetMax is still 10 + 40 = 50.
        const Vector2 offset = v - (anchoredPosition_ - sizeDelta_ * pivot_);
        sizeDelta_ -= offset;
        anchoredPosition_ += offset * (Vector2(1.f) - pivot_);
    });
}

void RectTransform::set_offsetMax(Vector2 v) {
    ChangeRect([&] {
        // The mirror case: the pivot moves by its own share of the growth, so with pivot 0 only
        // the size changes.
        const Vector2 offset = v - (anchoredPosition_ + sizeDelta_ * (Vector2(1.f) - pivot_));
        sizeDelta_ += offset;
        anchoredPosition_ += offset * pivot_;
    });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.f), Vector3(r.xMin(), r.yMax(), 0.f), Vector3(r.xMax(), r.yMax(), 0.f),
            Vector3(r.xMax(), r.yMin(), 0.f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Ancestors may hold positions written from outside; their local positions are what the
    // matrices use, so only this rectangle's own values matter here.
    Absorb();
    auto corners = GetLocalCorners();
    const Matrix4 m = localToWorldMatrix();
    for (auto& c : corners) c = Vector3(m * Vector4(c, 1.f));
    return corners;
}

Rect RectTransform::WorldRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Under rotation any corner may hold an extreme, so all four are compared.
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::WorldCenter() const {
    const auto c = GetWorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre even when rotated, and
    // whatever the pivot is.
    return Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    const int i = static_cast<int>(axis);
    // Solves the size formula for sizeDelta: a width of 300 in a parent 800 wide with anchors 0
    // and 1 needs 300 - 800 = -500.
    ChangeRect([&] { sizeDelta_[i] = s - parentSize()[i] * (anchorMax_[i] - anchorMin_[i]); });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    ChangeRect([&] {
        const float anchor = end ? 1.f : 0.f;
        anchorMin_[axis] = anchor;
        anchorMax_[axis] = anchor;
        sizeDelta_[axis] = s;
        // The position is that of the pivot, not the edge. For Top with inset 10, size 40 and
        // pivot 0.5 it is -10 - 20 = -30, which puts the upper edge 10 below the parent's.
        anchoredPosition_[axis] = end ? -inset - s * (1.f - pivot_[axis]) : inset + s * pivot_[axis];
    });
}

void RectTransform::StretchToParent() {
    ChangeRect([&] {
        anchorMin_ = Vector2(0.f);
        anchorMax_ = Vector2(1.f);
        sizeDelta_ = Vector2(0.f);
        anchoredPosition_ = Vector2(0.f);
    });
}

void RectTransform::Reanchor() {
    const Vector2 local(localPosition.x, localPosition.y);
    // Equal values mean nobody moved the object, so its anchored position still holds and is
    // applied to the parent's present rectangle.
    if (local == synced_) Push();
    else Absorb();  // a position written from outside wins
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    if (worldPositionStays) {
        // The core kept the world placement by writing localPosition: take it over.
        synced_ = Vector2(std::numeric_limits<float>::quiet_NaN());
        // With synced_ cleared this takes effect even if localPosition kept its old numbers, since
        // the anchor reference now comes from another parent.
        Absorb();
    } else {
        Reanchor();
    }
    // Children keep their anchored positions; this rectangle may now have another size.
    for (auto& c : gameObject()->children()) ForSubtree(c.get(), [](RectTransform* rt) { rt->Reanchor(); });
}

}  // namespace engine
