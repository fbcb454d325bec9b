#pragma once
// Base of the layout groups: places the active children of its object inside its rectangle,
// minus padding, aligned by childAlignment. Children keep their own sizes (grid cells excepted)
// and are anchored to the group's top-left corner, as the engine's layout does. Rebuild() lays
// out now; an enabled group also lays out when enabled and in every LateUpdate (autoRebuild).
#include "engine/core/GameObject.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool autoRebuild = true;

    void Rebuild();
    // The engine's layout calls; both lay out the whole group here.
    void SetLayoutHorizontal() { Rebuild(); }
    void SetLayoutVertical() { Rebuild(); }
    int rebuildCount() const { return rebuildCount_; }

    // The size the children need, padding included.
    virtual Vector2 PreferredSize() const = 0;

    // Active children with a RectTransform, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

    void OnEnable() override;
    void LateUpdate() override;

protected:
    virtual void Layout(const std::vector<RectTransform*>& children) = 0;
    // The start of content of `requiredSize` (without padding) on an axis (0 x, 1 y, from the top).
    float StartOffset(int axis, float requiredSize) const;
    // Places a child at `pos` from the group's left (axis 0) or top (axis 1) edge.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    int rebuildCount_ = 0;
};

// Lays out every layout group in `root`'s subtree, deepest first (the engine's forced rebuild).
void ForceRebuildLayoutImmediate(RectTransform* root);

}  // namespace engine
