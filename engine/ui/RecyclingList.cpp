/*
 * Shows a list through reused views: cells that overlap the viewport get one, and views that
 * scroll out go to a pool. ReloadData asks the data source for the count and sizes and stores them
 * with running start offsets; setting a source alone does not do this. Layout then turns the
 * scroll position into a range of cells, places their views and calls the fill function. In loop
 * mode cell indices run on past the data and wrap onto it. A jump moves the scroll position a step
 * per Update, through the same Layout.
 */
#include "engine/ui/RecyclingList.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr int kMaxCells = 1'000'000;
// NaN, infinite and negative sizes become 0, so cell ends never decrease; the binary search in
// Layout relies on that.
float Sane(float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; }
}  // namespace

RecyclingList::RecyclingList(const RecyclingList& o)
    : Behaviour(o),
      cellTemplate(o.cellTemplate),
      container(o.container),
      orientation(o.orientation),
      spacing(o.spacing),
      paddingStart(o.paddingStart),
      paddingEnd(o.paddingEnd),
      loop(o.loop),
      useUnscaledTime(o.useUnscaledTime),
      sizes_(o.sizes_),
      starts_(o.starts_),
      scroll_(o.scroll_),
      active_(o.active_),
      pool_(o.pool_) {
    // The data source and a running jump belong to the original's owner; views are re-pointed at
    // the clone's copies in OnCloned.
}

void RecyclingList::OnCloned(const CloneMap& map) {
    cellTemplate.Remap(map);
    container.Remap(map);
    // Views outside the cloned tree stay with the original list.
    const auto own = [&map](const Ref<GameObject>& r) {
        // The copied lists still point at the original's views. A view with no counterpart in the
        // clone becomes an empty Ref and is erased below, so two lists never move the same view.
        Object* copy = r ? map.Find(r.get()) : nullptr;
        return copy ? Ref<GameObject>(static_cast<GameObject*>(copy)) : Ref<GameObject>();
    };
    for (auto& a : active_) a.view = own(a.view);
    for (auto& p : pool_) p = own(p);
    std::erase_if(active_, [](const Active& a) { return !a.view; });
    std::erase_if(pool_, [](const Ref<GameObject>& r) { return !r; });
}

void RecyclingList::SetDataSource(Object* owner, CellCountFn count, CellSizeFn size, FillCellFn fill) {
    owner_ = Ref<Object>(owner);
    // Remembers that an owner was given, which an empty owner_ cannot tell later: no owner at all
    // means the source stays live, a vanished owner means it is dead.
    owned_ = owner != nullptr;
    count_ = std::move(count);
    size_ = std::move(size);
    fill_ = std::move(fill);
}

void RecyclingList::ClearDataSource() { SetDataSource(nullptr, {}, {}, {}); }

bool RecyclingList::SourceLive() const { return !owned_ || owner_; }

// Measured on the list's own object, not on container. Without a RectTransform the result is 0 and
// Layout shows no cells.
float RecyclingList::ViewportSize() const {
    const RectTransform* rt = RectTransform::Of(gameObject());
    return rt ? std::max(0.f, rt->size()[orientation == Orientation::Vertical ? 1 : 0]) : 0.f;
}

// The length of one round of the loop. Each cell brings a spacing, the last one too, because the
// first cell follows it: three cells of 100 with spacing 10 make 330.
float RecyclingList::Lap() const {
    float l = 0.f;
    for (float s : sizes_) l += s + std::max(0.f, spacing);
    return l;
}

float RecyclingList::ContentSize() const {
    if (sizes_.empty()) return 0.f;
    if (loop) return Lap();
    // The last start already holds the leading padding and the spacings. Three cells of 100,
    // spacing 10 and padding 5 at both ends give 225 + 100 + 5 = 330.
    return starts_.back() + sizes_.back() + std::max(0.f, paddingEnd);
}

float RecyclingList::ScrollSize() const {
    if (loop && Lap() > 0.f) return Lap();
    // Scrolling ends when the content's end meets the viewport's end: content 330 in a view of 200
    // leaves 130. Content shorter than the view leaves 0.
    return std::max(0.f, ContentSize() - ViewportSize());
}

float RecyclingList::ClampScroll(float pos) const {
    if (!std::isfinite(pos)) return 0.f;
    const float lap = Lap();
    if (loop && lap > 0.f) {
        pos = std::fmod(pos, lap);
        // fmod keeps the sign, so -30 in a lap of 330 comes back as 300.
        return pos < 0.f ? pos + lap : pos;
    }
    return std::clamp(pos, 0.f, ScrollSize());
}

void RecyclingList::SetScrollPosition(float pos) {
    scroll_ = ClampScroll(pos);
    Layout(false);
}

// The remainder is negative for cells before the first lap: with 5 cells, index -1 becomes 4.
// There must be at least one cell, as n is the divisor.
int RecyclingList::DataIndexOfCell(long long cellIndex) const {
    const long long n = static_cast<long long>(sizes_.size());
    long long i = cellIndex % n;
    if (i < 0) i += n;
    return static_cast<int>(i);
}

float RecyclingList::CellStart(long long cellIndex) const {
    const long long n = static_cast<long long>(sizes_.size());
    if (!loop) return starts_[static_cast<size_t>(cellIndex)];
    long long lapIndex = cellIndex / n;
    // Division rounds toward zero, so a negative index inside a lap needs one lap less: with 5
    // cells, -1 belongs to lap -1, while -5 already divides to -1.
    if (cellIndex % n < 0) --lapIndex;
    return static_cast<float>(lapIndex) * Lap() + starts_[static_cast<size_t>(DataIndexOfCell(cellIndex))];
}

void RecyclingList::ReloadData(float normalizedScroll) {
    sizes_.clear();
    starts_.clear();
    int n = (SourceLive() && count_) ? count_() : 0;
    n = std::clamp(n, 0, kMaxCells);
    const bool looping = loop;
    // Loop starts must count from 0, because CellStart adds whole laps to them and a lap holds no
    // padding.
    float at = looping ? 0.f : std::max(0.f, paddingStart);
    for (int i = 0; i < n; ++i) {
        // The source is tested again for each cell, since a callback may end its owner; the
        // remaining cells then get size 0.
        const float s = (SourceLive() && size_) ? Sane(size_(i)) : 0.f;
        sizes_.push_back(s);
        starts_.push_back(at);
        at += s + std::max(0.f, spacing);
    }
    const float ns = std::isfinite(normalizedScroll) ? std::clamp(normalizedScroll, 0.f, 1.f) : 0.f;
    // The fraction is applied after the sizes are known. In a loop, 1 is a full lap and wraps back
    // to 0.
    scroll_ = ClampScroll(ns * ScrollSize());
    Layout(true);
}

void RecyclingList::RefreshActiveCells() { Layout(true); }

GameObject* RecyclingList::TakeView() {
    // Pooled views may have been destroyed in the meantime; empty entries are dropped until a
    // usable one turns up.
    while (!pool_.empty()) {
        Ref<GameObject> v = pool_.back();
        pool_.pop_back();
        if (v) {
            v->SetActive(true);
            return v.get();
        }
    }
    GameObject* tmpl = cellTemplate.get();
    if (!tmpl) {
        Debug::LogErrorf("RecyclingList '{}': no cell template", name());
        return nullptr;
    }
    GameObject* parent = container ? container->gameObject() : gameObject();
    GameObject* v = Instantiate(tmpl, parent);
    if (v) v->SetActive(true);
    return v;
}

// The views themselves move, not the container. A cell starting at 220 with the scroll at 250 gets
// an inset of -30, so it sticks out past the leading edge.
void RecyclingList::Place(GameObject* view, float fromEdge, float size) {
    RectTransform* rt = RectTransform::Of(view);
    if (!rt) return;
    rt->SetInsetAndSizeFromParentEdge(
        orientation == Orientation::Vertical ? RectTransform::Edge::Top : RectTransform::Edge::Left, fromEdge, size);
}

// With refill false, only views newly given to a cell are filled, which keeps plain scrolling
// cheap; with true, the views already in sight are filled again too.
void RecyclingList::Layout(bool refill) {
    if (inLayout_) return;  // a fill callback that scrolls or reloads takes effect next time
    inLayout_ = true;

    // Which virtual cells are in sight.
    std::vector<long long> wanted;
    const float view = ViewportSize();
    const long long n = static_cast<long long>(sizes_.size());
    if (n > 0 && view > 0.f) {
        const float lo = scroll_, hi = scroll_ + view;
        if (loop && Lap() > 0.f) {
            // An upper bound: the whole laps that fit in the view plus two for the cut ones at its
            // ends. Three cells, a lap of 330 and a view of 700 give 3 * (2 + 2) = 12.
            const long long maxCells = n * (static_cast<long long>(view / Lap()) + 2);
            // Skips cells that end at or before the scroll position. When it lies in the spacing
            // after the last cell, k reaches n, which is the first cell of the next lap.
            long long k = 0;
            while (k < n && CellStart(k) + sizes_[static_cast<size_t>(k)] <= lo) ++k;
            for (long long c = 0; c < maxCells; ++c, ++k) {
                // If a lap is shorter than the view, the same data shows up more than once. That
                // is why views are matched by cell index and not by data index.
                if (CellStart(k) >= hi) break;
                wanted.push_back(k);
            }
        } else {
            // Binary search for the first cell whose end is past the top of the view (ends grow).
            long long a = 0, b = n;
            while (a < b) {
                const long long m = (a + b) / 2;
                if (starts_[static_cast<size_t>(m)] + sizes_[static_cast<size_t>(m)] <= lo) a = m + 1;
                else b = m;
            }
            for (long long k = a; k < n && starts_[static_cast<size_t>(k)] < hi; ++k) wanted.push_back(k);
        }
    }

    // Recycle views no longer in sight; keep the others.
    std::vector<Active> keep;
    // Done before new views are taken, so one leaving at one end can serve a cell entering at the
    // other in the same pass.
    for (auto& a : active_) {
        if (!a.view) continue;
        if (std::find(wanted.begin(), wanted.end(), a.cellIndex) != wanted.end()) keep.push_back(a);
        else {
            a.view->SetActive(false);
            pool_.push_back(a.view);
        }
    }
    active_.clear();
    std::vector<std::pair<Ref<GameObject>, int>> toFill;
    for (long long k : wanted) {
        auto it = std::find_if(keep.begin(), keep.end(), [k](const Active& a) { return a.cellIndex == k; });
        Active a;
        bool fresh = false;
        if (it != keep.end()) a = *it;
        else {
            GameObject* v = TakeView();
            if (!v) break;
            a = Active{Ref<GameObject>(v), k};
            fresh = true;
        }
        const int di = DataIndexOfCell(k);
        Place(a.view.get(), CellStart(k) - scroll_, sizes_[static_cast<size_t>(di)]);
        if (fresh || refill) toFill.emplace_back(a.view, di);
        active_.push_back(a);
    }
    // The flag is cleared before the fill calls, so a fill that scrolls runs a layout of its own
    // there and then. toFill and the copied function are locals, so this loop's data stays valid
    // when that happens.
    inLayout_ = false;

    if (!SourceLive() || !fill_) return;
    auto fill = fill_;
    for (auto& [view, di] : toFill)
        if (view) fill(view.get(), di);
}

float RecyclingList::GetScrollPositionForDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                                                   bool useSpacing) const {
    if (sizes_.empty()) return 0.f;
    const size_t i = static_cast<size_t>(std::clamp(dataIndex, 0, NumberOfCells() - 1));
    const float span = sizes_[i] + (useSpacing ? std::max(0.f, spacing) : 0.f);
    // Both offsets are fractions, one of the cell and one of the viewport. Start 220, size 100,
    // view 200 and 0.5 for both give 220 + 50 - 100 = 170, which centres the cell. The result is
    // not clamped here.
    return starts_[i] + cellOffset * span - scrollerOffset * ViewportSize();
}

void RecyclingList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing, JumpEase ease,
                                    float duration, std::function<void()> onComplete, LoopJumpDirection direction) {
    // A new jump drops the running one, whose completion callback is then not called.
    jumping_ = false;
    jumpDone_ = {};
    float target = GetScrollPositionForDataIndex(dataIndex, scrollerOffset, cellOffset, useSpacing);
    const float lap = Lap();
    if (loop && lap > 0.f) {
        // Pick the lap of the target that goes the asked way.
        target = std::fmod(target, lap);
        if (target < 0.f) target += lap;
        const float here = scroll_;
        // With a lap of 330, the scroll at 300 and a target of 20, down is 350 and up is 20. The
        // distances are 50 and 280, so without a set direction 350 wins; ties go down.
        const float down = target >= here ? target : target + lap;  // the next one ahead
        const float up = target <= here ? target : target - lap;    // the next one behind
        if (direction == LoopJumpDirection::Down) target = down;
        else if (direction == LoopJumpDirection::Up) target = up;
        else target = (down - here) <= (here - up) ? down : up;
    } else {
        target = std::clamp(target, 0.f, ScrollSize());
    }
    // The negated test also catches NaN, so a duration that is zero, negative or not finite moves
    // at once.
    if (!(duration > 0.f) || !std::isfinite(duration)) {
        SetScrollPosition(target);
        if (onComplete) onComplete();
        return;
    }
    jumping_ = true;
    jumpFrom_ = scroll_;
    // In a loop this may lie outside one lap. It is kept unwrapped so that the interpolation goes
    // the chosen way; SetScrollPosition wraps each step.
    jumpTo_ = target;
    jumpTime_ = 0.f;
    jumpDuration_ = duration;
    jumpEase_ = ease;
    jumpDone_ = std::move(onComplete);
}

// Each curve runs from 0 at t = 0 to 1 at t = 1, and the two-part ones meet at 0.5: InOutCubic
// gives 4 * 0.125 = 0.5 there.
float RecyclingList::Ease(JumpEase e, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (e) {
        case JumpEase::Linear: return t;
        case JumpEase::InQuad: return t * t;
        case JumpEase::OutQuad: return t * (2.f - t);
        case JumpEase::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case JumpEase::InCubic: return t * t * t;
        case JumpEase::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case JumpEase::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 1.f - t;
            return 1.f - 4.f * u * u * u;
        }
        case JumpEase::InOutSine: return 0.5f * (1.f - std::cos(std::numbers::pi_v<float> * t));
    }
    return t;
}

void RecyclingList::Update() {
    if (!jumping_) return;
    jumpTime_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The small margin lets a sum of frame times that rounding left just short of the duration
    // finish in this frame.
    if (jumpTime_ + 1e-5f >= jumpDuration_) {
        jumping_ = false;
        // The callback is moved out and the jump's state cleared before it runs, so it can start
        // another jump without that being wiped afterwards. The exact target is set first, so the
        // callback sees the final position.
        auto done = std::move(jumpDone_);
        jumpDone_ = {};
        SetScrollPosition(jumpTo_);
        if (done) done();
        return;
    }
    const float k = Ease(jumpEase_, jumpTime_ / jumpDuration_);
    // Computed from the start point each time and not added up, so rounding errors do not build up
    // over frames.
    SetScrollPosition(jumpFrom_ + (jumpTo_ - jumpFrom_) * k);
}

void RecyclingList::OnDisable() { StopJump(); }

std::vector<GameObject*> RecyclingList::ActiveCellViews() const {
    std::vector<GameObject*> out;
    for (auto& a : active_)
        if (a.view) out.push_back(a.view.get());
    return out;
}

int RecyclingList::DataIndexOf(const GameObject* view) const {
    // The check for sizes guards DataIndexOfCell, which divides by their count.
    for (auto& a : active_)
        if (a.view.get() == view && !sizes_.empty()) return DataIndexOfCell(a.cellIndex);
    return -1;
}

GameObject* RecyclingList::GetCellViewAtDataIndex(int dataIndex) const {
    // In a loop the same data can be in sight twice; the view nearest the leading edge is found
    // first, as Layout stores them in rising cell order.
    for (auto& a : active_)
        if (a.view && !sizes_.empty() && DataIndexOfCell(a.cellIndex) == dataIndex) return a.view.get();
    return nullptr;
}

}  // namespace engine
