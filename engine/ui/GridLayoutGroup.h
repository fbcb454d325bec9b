#pragma once
// Children in cells of cellSize, filled along startAxis from startCorner. The column or row count
// comes from the rectangle (Flexible) or is fixed by constraintCount.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)

    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f, 0.f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows the current children take.
    Vector2Int GridSize() const;
    Vector2 PreferredSize() const override;

protected:
    void Layout(const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
