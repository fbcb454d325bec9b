#pragma once
// Children in a row (horizontal) or a column (vertical), `spacing` apart. When the children fit,
// the run is aligned by childAlignment; when they overflow it starts at the padding.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool reverseArrangement = false;

    Vector2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}
    void Layout(const std::vector<RectTransform*>& children) override;

private:
    int mainAxis_;
};

}  // namespace engine
