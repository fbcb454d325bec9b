/*
 * Lays children end to end along mainAxis_ (0 is x, 1 is y) and aligns them on the other axis, so
 * one code path serves rows and columns. PreferredSize adds up the sizes along the run and takes
 * the largest across it; Layout makes the same sum to choose where the run starts.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto children = LayoutChildren();
    const int a = mainAxis_, b = 1 - mainAxis_;
    float along = 0.f, across = 0.f;
    for (size_t i = 0; i < children.size(); ++i) {
        const Vector2 s = children[i]->size();
        along += s[a] + (i ? spacing : 0.f);
        across = std::max(across, s[b]);
    }
    Vector2 out;
    out[a] = along + (a == 0 ? padding.horizontal() : padding.vertical());
    out[b] = across + (b == 0 ? padding.horizontal() : padding.vertical());
    return out;
}

void HorizontalOrVerticalLayoutGroup::Layout(const std::vector<RectTransform*>& input) {
    auto children = input;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const int a = mainAxis_, b = 1 - mainAxis_;
    float total = 0.f;
    for (size_t i = 0; i < children.size(); ++i) total += children[i]->size()[a] + (i ? spacing : 0.f);

    const RectTransform* own = RectTransform::Of(gameObject());
    const float available = own->size()[a] - (a == 0 ? padding.horizontal() : padding.vertical());
    // An overflowing run has negative free space, which centre or end alignment would turn into a
    // start before the padding.
    float pos = total < available ? StartOffset(a, total) : (a == 0 ? padding.left : padding.top);
    for (RectTransform* c : children) {
        const Vector2 s = c->size();
        SetChildAlongAxis(c, a, pos, s[a]);
        // Each child is aligned across the run by its own size, not by the largest child's.
        SetChildAlongAxis(c, b, StartOffset(b, s[b]), s[b]);
        pos += s[a] + spacing;
    }
}

}  // namespace engine
