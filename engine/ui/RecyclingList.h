#pragma once
// A scrolling list that builds views only for the cells in sight. A data source gives the cell
// count, each cell's size along the scroll axis, and fills a view for a data index. Views are
// clones of `cellTemplate` under `container` (this object when unset); a view that scrolls out of
// sight is deactivated and reused for the next cell that comes into sight.
//
// The scroll position is virtual: 0 shows the first cell at the top (or left) edge plus
// paddingStart; a view's edge sits at (cell start - scroll position) from that edge. With `loop`
// the cells repeat endlessly and the position wraps.
//
// Jumps to a cell step in Update by an ease over scaled (or unscaled) time, then call their
// completion. A new jump replaces a running one, whose completion is then never called; so does
// disabling the list.
#include "engine/core/GameObject.h"

#include <functional>
#include <vector>

namespace engine {

class RectTransform;

class RecyclingList : public Behaviour {
    ENGINE_COMPONENT(RecyclingList)

    enum class Orientation { Vertical = 0, Horizontal = 1 };
    // Looping lists: which way a jump goes round. Up = towards smaller positions.
    enum class LoopJumpDirection { Closest = 0, Up = 1, Down = 2 };
    enum class JumpEase { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3, InCubic = 4, OutCubic = 5, InOutCubic = 6, InOutSine = 7 };

    using CellCountFn = std::function<int()>;
    using CellSizeFn = std::function<float(int dataIndex)>;
    using FillCellFn = std::function<void(GameObject* view, int dataIndex)>;

    Ref<GameObject> cellTemplate;
    Ref<RectTransform> container;
    Orientation orientation = Orientation::Vertical;
    float spacing = 0.f;
    float paddingStart = 0.f;  // before the first cell (not when looping)
    float paddingEnd = 0.f;    // after the last cell (not when looping)
    bool loop = false;
    bool useUnscaledTime = false;

    RecyclingList() = default;
    RecyclingList(const RecyclingList& o);

    // The callbacks stop being used once `owner` (when given) dies.
    void SetDataSource(Object* owner, CellCountFn count, CellSizeFn size, FillCellFn fill);
    void ClearDataSource();

    // Re-reads the count and sizes, sets the position to `normalizedScroll` of the scroll size and
    // fills every view in sight.
    void ReloadData(float normalizedScroll = 0.f);
    // Fills every view in sight again (same count and sizes).
    void RefreshActiveCells();

    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    float ViewportSize() const;
    // All cells with spacing (and padding when not looping).
    float ContentSize() const;
    // The largest position (0 when everything fits); for a looping list, one lap.
    float ScrollSize() const;
    float scrollPosition() const { return scroll_; }
    // Clamped to [0, ScrollSize], or wrapped into one lap when looping.
    void SetScrollPosition(float pos);

    // The position that puts `cellOffset` (0 = leading edge, 1 = trailing edge; with useSpacing
    // the spacing after the cell counts as part of it) of the cell at `scrollerOffset` (0 = top,
    // 1 = bottom) of the viewport. Not clamped.
    float GetScrollPositionForDataIndex(int dataIndex, float scrollerOffset = 0.f, float cellOffset = 0.f,
                                        bool useSpacing = true) const;
    // Scrolls to the cell: at once when duration <= 0 (the completion runs before returning),
    // else eased over `duration` seconds.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0.f, float cellOffset = 0.f, bool useSpacing = true,
                         JumpEase ease = JumpEase::Linear, float duration = 0.f, std::function<void()> onComplete = {},
                         LoopJumpDirection direction = LoopJumpDirection::Closest);
    bool isJumping() const { return jumping_; }
    void StopJump() { jumping_ = false; jumpDone_ = {}; }

    // The views in sight, in scroll order.
    std::vector<GameObject*> ActiveCellViews() const;
    // The data index a view in sight shows, or -1.
    int DataIndexOf(const GameObject* view) const;
    // The view in sight showing `dataIndex` (the first one when a looping list shows it twice).
    GameObject* GetCellViewAtDataIndex(int dataIndex) const;
    // Views made so far (in sight and recycled).
    int CreatedCellViewCount() const { return static_cast<int>(active_.size() + pool_.size()); }

    static float Ease(JumpEase ease, float t);

    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Active {
        Ref<GameObject> view;
        long long cellIndex;  // virtual index (laps * count + data index when looping)
    };
    bool SourceLive() const;
    float ClampScroll(float pos) const;
    float Lap() const;
    float CellStart(long long cellIndex) const;
    int DataIndexOfCell(long long cellIndex) const;
    void Layout(bool refill);
    GameObject* TakeView();
    void Place(GameObject* view, float fromEdge, float size);

    Ref<Object> owner_;
    bool owned_ = false;
    CellCountFn count_;
    CellSizeFn size_;
    FillCellFn fill_;

    std::vector<float> sizes_;
    std::vector<float> starts_;
    float scroll_ = 0.f;
    std::vector<Active> active_;
    std::vector<Ref<GameObject>> pool_;
    bool inLayout_ = false;

    bool jumping_ = false;
    float jumpFrom_ = 0.f, jumpTo_ = 0.f, jumpTime_ = 0.f, jumpDuration_ = 0.f;
    JumpEase jumpEase_ = JumpEase::Linear;
    std::function<void()> jumpDone_;
};

}  // namespace engine
