/*
 * Turns the number of active children and the cell settings into a column and row count, then puts
 * each child into a cell. GridSize is the shared step: PreferredSize converts its result into a
 * size, and Layout uses it to map a child's index to a cell. Children are resized to cellSize, so
 * their own sizes play no part.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2Int GridLayoutGroup::GridSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    if (n == 0) return {0, 0};
    const int fixed = std::max(1, constraintCount);
    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = fixed;
        // Rounds up so a partly filled row still counts: 7 children in 3 columns give (7 + 2) / 3
        // = 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        cols = (n + rows - 1) / rows;
    } else {
        const RectTransform* rt = RectTransform::Of(gameObject());
        const Vector2 s = rt ? rt->size() : Vector2(0.f);
        // A run of cells has one gap fewer than cells, so one gap is added to the space before
        // dividing. With 320 of space, cells of 100 and gaps of 10, 330.001 / 110 gives 3. The
        // 0.001 keeps an exact fit from being lost to float rounding, and the minimum of 1 keeps
        // the divisions below from dividing by zero.
        const auto fit = [](float space, float cell, float gap) {
            const float step = cell + gap;
            if (!(step > 0.f)) return 1;
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / step)));
        };
        const int fitCols = fit(s.x - padding.horizontal(), cellSize.x, spacing.x);
        const int fitRows = fit(s.y - padding.vertical(), cellSize.y, spacing.y);
        if (startAxis == Axis::Horizontal) {
            cols = std::min(fitCols, n);
            rows = (n + cols - 1) / cols;
        } else {
            rows = std::min(fitRows, n);
            cols = (n + rows - 1) / rows;
        }
    }
    // A fixed count larger than needed leaves no empty columns or rows.
    if (startAxis == Axis::Horizontal) cols = std::min(cols, n);
    else rows = std::min(rows, n);
    return {cols, rows};
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const Vector2Int g = GridSize();
    const auto span = [](int count, float cell, float gap) { return count > 0 ? count * cell + (count - 1) * gap : 0.f; };
    return Vector2(span(g.x, cellSize.x, spacing.x) + padding.horizontal(),
                   span(g.y, cellSize.y, spacing.y) + padding.vertical());
}

void GridLayoutGroup::Layout(const std::vector<RectTransform*>& children) {
    const Vector2Int g = GridSize();
    if (g.x == 0 || g.y == 0) return;
    const auto span = [](int count, float cell, float gap) { return count * cell + (count - 1) * gap; };
    const float startX = StartOffset(0, span(g.x, cellSize.x, spacing.x));
    const float startY = StartOffset(1, span(g.y, cellSize.y, spacing.y));
    // The corner's value packs two flags: odd means right, 2 or more means lower. LowerRight (3)
    // therefore mirrors both axes.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    for (size_t i = 0; i < children.size(); ++i) {
        const int k = static_cast<int>(i);
        // With 3 columns filled horizontally, child 4 lands at x = 1, y = 1; from an upper right
        // corner x stays 3 - 1 - 1 = 1, while child 3 moves from x = 0 to 2.
        int x = startAxis == Axis::Horizontal ? k % g.x : k / g.y;
        int y = startAxis == Axis::Horizontal ? k / g.x : k % g.y;
        if (cornerX == 1) x = g.x - 1 - x;
        if (cornerY == 1) y = g.y - 1 - y;
        SetChildAlongAxis(children[i], 0, startX + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(children[i], 1, startY + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace engine
