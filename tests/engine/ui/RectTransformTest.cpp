/*
 * Checks the arithmetic that turns anchors, pivot, size delta and anchored position into
 * rectangles in world space. Most tests hang children under one parent of known place and compare
 * sizes, offsets and corners with values worked out by hand. Others change the parent, move
 * objects between parents or clone them, to see which values are kept and which are derived again.
 * The last test ties the root canvas to the screen's size and scale.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiTestKit.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::EngineTest;

namespace {

// World coordinates here go past 1000, where neighbouring floats are about 0.0001 apart, so the
// tolerance leaves room for a few rounding steps.
constexpr float kEps = 1e-3f;

void ExpectVec(Vector2 got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what << ".x";
    EXPECT_NEAR(got.y, want.y, kEps) << what << ".y";
}

struct RectCase {
    const char* name;
    // The inputs, in the order the table lists them; the four vectors after them are the expected
    // results.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 size, worldLowerLeft, offsetMin, offsetMax;
};

class RectTransformTest : public EngineTest {
protected:
    // A 400 x 200 rectangle centred on (1000, 500) in world space.
    RectTransform* Parent() {
        // Spans x 800 to 1200 and y 400 to 600, the numbers from which the expected world
        // positions follow.
        GameObject* p = ui::CreateObject("Parent");
        auto* rt = RectTransform::Of(p);
        rt->set_sizeDelta({400, 200});
        rt->set_anchoredPosition({1000, 500});
        return rt;
    }
    RectTransform* Child(RectTransform* parent, const char* name = "Child") {
        return RectTransform::Of(ui::CreateObject(name, parent->gameObject()));
    }
};

TEST_F(RectTransformTest, AnchorsOffsetsPivotAndSizeGiveTheRectAndWorldCorners) {
    // In "stretched with insets" the size is the anchor span plus sizeDelta: 400 - 20 = 380 by 200
    // - 40 = 160. The pivot lies 5 right of the parent's centre, at (1005, 500), so the lower left
    // is (1005 - 190, 500 - 80) = (815, 420). Offsets run from the anchors to the matching
    // corners: (15, 20) at the lower left and (-5, -20) at the upper right.
    const RectCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {100, 50}, {950, 475}, {-50, -25}, {50, 25}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {400, 200}, {800, 400}, {0, 0}, {0, 0}},
        {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {5, 0}, {380, 160}, {815, 420}, {15, 20}, {-5, -20}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {50, 30}, {10, -20}, {50, 30}, {810, 550}, {10, -50}, {60, -20}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 60}, {0, 10}, {400, 60}, {800, 410}, {0, 10}, {0, 70}},
        {"right edge, top-right pivot", {1, .5f}, {1, .5f}, {1, 1}, {80, 40}, {-10, 0}, {80, 40}, {1110, 460}, {-90, -40}, {-10, 0}},
    };
    RectTransform* parent = Parent();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = Child(parent, c.name);
        rt->set_anchors(c.anchorMin, c.anchorMax);
        rt->set_pivot(c.pivot);
        rt->set_sizeDelta(c.sizeDelta);
        rt->set_anchoredPosition(c.anchoredPosition);

        ExpectVec(rt->size(), c.size, "size");
        const Rect r = rt->rect();
        // rect() is measured from the pivot, so its corner is minus pivot times size, axis by
        // axis: a centred 100 x 50 gives (-50, -25).
        ExpectVec({r.x, r.y}, -c.pivot * c.size, "rect position");
        ExpectVec(rt->offsetMin(), c.offsetMin, "offsetMin");
        ExpectVec(rt->offsetMax(), c.offsetMax, "offsetMax");
        // Corners run clockwise from the bottom left, an order other tests rely on when they pick
        // one by index.
        const auto w = rt->GetWorldCorners();
        const Vector2 ll = c.worldLowerLeft;
        ExpectVec(Vector2(w[0]), ll, "bottom-left");
        ExpectVec(Vector2(w[1]), ll + Vector2(0, c.size.y), "top-left");
        ExpectVec(Vector2(w[2]), ll + c.size, "top-right");
        ExpectVec(Vector2(w[3]), ll + Vector2(c.size.x, 0), "bottom-right");
    }
}

TEST_F(RectTransformTest, OffsetSettersAndSizeWithCurrentAnchors) {
    RectTransform* parent = Parent();
    RectTransform* rt = Child(parent);
    rt->StretchToParent();
    // With stretched anchors the offsets are insets: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 =
    // 140 high. Setting the second must leave the first as it was, which the read-back checks.
    rt->set_offsetMin({10, 20});
    rt->set_offsetMax({-30, -40});
    ExpectVec(rt->size(), {360, 140}, "size");
    ExpectVec(rt->WorldRect().size(), {360, 140}, "world size");
    ExpectVec(Vector2(rt->GetWorldCorners()[0]), {810, 420}, "bottom-left");
    ExpectVec(rt->offsetMin(), {10, 20}, "offsetMin read back");
    ExpectVec(rt->offsetMax(), {-30, -40}, "offsetMax read back");

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->size().x, 100, kEps);
    // The anchors still span the parent's 400, so a width of 100 needs a sizeDelta of 100 - 400 =
    // -300. The vertical axis is untouched.
    EXPECT_NEAR(rt->sizeDelta().x, -300, kEps);
    EXPECT_NEAR(rt->size().y, 140, kEps);

    // Stretching again must also clear the offsets and the fixed width set above, or the two
    // rectangles would differ.
    rt->StretchToParent();
    EXPECT_EQ(parent->WorldRect(), rt->WorldRect());
}

TEST_F(RectTransformTest, ChildrenKeepAnchoredPositionsWhenTheParentChanges) {
    RectTransform* parent = Parent();
    RectTransform* fill = Child(parent, "fill");
    fill->StretchToParent();
    RectTransform* corner = Child(parent, "corner");
    corner->set_anchors({0, 1}, {0, 1});
    corner->set_pivot({0, 1});
    corner->set_sizeDelta({50, 30});
    corner->set_anchoredPosition({10, -20});

    // No step or rebuild follows the change, so the children's rectangles have to be up to date as
    // soon as they are read.
    parent->set_sizeDelta({600, 300});
    parent->set_pivot({0, 0});  // the parent's rect now starts at its position
    ExpectVec(fill->size(), {600, 300}, "stretched child follows");
    EXPECT_EQ(fill->WorldRect(), parent->WorldRect());
    ExpectVec(corner->anchoredPosition(), {10, -20}, "anchored position kept");
    const Rect pr = parent->WorldRect();
    // Corner 1 is compared because the child's pivot is its top left, so the anchored offset
    // applies to that corner directly.
    ExpectVec(Vector2(corner->GetWorldCorners()[1]), {pr.x + 10, pr.yMax() - 20}, "still 10 right, 20 down of the corner");

    // A grandchild follows two levels of stretching.
    RectTransform* inner = Child(fill, "inner");
    inner->StretchToParent();
    parent->set_sizeDelta({100, 100});
    EXPECT_EQ(inner->WorldRect(), parent->WorldRect());
}

TEST_F(RectTransformTest, ReparentingAndCloningKeepThePlacementTheEngineKeeps) {
    RectTransform* a = Parent();
    RectTransform* b = RectTransform::Of(ui::CreateObject("Other"));
    b->set_sizeDelta({100, 100});
    b->set_anchoredPosition({200, 200});

    RectTransform* moved = Child(a, "moved");
    moved->set_anchors({0, 0}, {0, 0});
    moved->set_anchoredPosition({30, 40});
    const Rect before = moved->WorldRect();
    moved->SetParent(b, /*worldPositionStays=*/true);
    EXPECT_EQ(moved->WorldRect(), before);
    // The new parent's lower left is (200 - 50, 200 - 50) = (150, 150), where the child's anchors
    // lie. The child's centre was at (800 + 30, 400 + 40) = (830, 440), so the anchored position
    // becomes (680, 290).
    ExpectVec(moved->anchoredPosition(), {before.center().x - 150, before.center().y - 150}, "re-derived");

    // Without worldPositionStays the numbers are kept and the place in the world changes: the same
    // (680, 290) now counts from (800, 400).
    moved->SetParent(a, /*worldPositionStays=*/false);
    ExpectVec(moved->anchoredPosition(), {before.center().x - 150, before.center().y - 150}, "kept");

    // A template's child anchored to a corner lands on the new parent's corner.
    auto tmpl = ui::CreateDetachedObject("Cell");
    RectTransform::Of(tmpl.get())->set_sizeDelta({40, 40});
    GameObject* mark = ui::CreateObject("Mark", tmpl.get());
    auto* mrt = RectTransform::Of(mark);
    mrt->set_anchors({1, 1}, {1, 1});
    mrt->set_pivot({1, 1});
    mrt->set_sizeDelta({10, 10});
    GameObject* copy = Instantiate(tmpl.get(), a->gameObject());
    auto* crt = RectTransform::Of(copy);
    crt->set_anchors({0, 0}, {0, 0});
    crt->set_pivot({0, 0});
    crt->set_anchoredPosition({0, 0});
    // The 40 x 40 copy sits on the parent's lower left at (800, 400), so its top right is (840,
    // 440). The mark was anchored before cloning and the copy was placed afterwards, so the mark
    // has to follow its new parent.
    ExpectVec(Vector2(RectTransform::Of(copy->GetChild(0))->GetWorldCorners()[2]), {840, 440}, "mark top-right");
    ExpectVec(RectTransform::Of(copy->GetChild(0))->anchoredPosition(), {0, 0}, "mark anchored position");

    // A world-space move made through the plain transform is taken over.
    crt->set_position({900, 450, 0});
    // The copy's pivot and anchors are both at the lower left, so the anchored position is just
    // the world position minus the parent's corner: (100, 50).
    ExpectVec(crt->anchoredPosition(), {900 - 800, 450 - 400}, "after a world move");
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenAndFollowsIt) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_GT(Screen::dpi(), 0.f);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));

    Canvas* canvas = engine::testing::MakeCanvas();
    auto* full = RectTransform::Of(ui::CreateObject("Full", canvas->gameObject()));
    full->StretchToParent();
    GameObject* box = engine::testing::MakeBox(canvas->gameObject(), "Box", {100, 200}, {50, 50});
    EXPECT_EQ(full->WorldRect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(RectTransform::Of(box)->WorldRect(), (Rect{100, 200, 50, 50}));
    EXPECT_EQ(canvas->pixelRect(), (Rect{0, 0, 1080, 1920}));

    // A zero width is turned down as a whole: the old size stays and the refusal is logged.
    Screen::SetResolution(0, 100);  // refused
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_TRUE(Log().Contains("refused resolution"));

    Screen::SetResolution(720, 1280);
    EXPECT_EQ(full->WorldRect(), (Rect{0, 0, 720, 1280}));
    // With no scaler one canvas unit is one pixel, so the box keeps its pixel place while the
    // stretched child shrinks with the screen.
    EXPECT_EQ(RectTransform::Of(box)->WorldRect(), (Rect{100, 200, 50, 50}));

    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // 720 / 1080 and 1280 / 1920 are both two thirds, so the factor is the same whether width or
    // height decides it.
    EXPECT_NEAR(canvas->scaleFactor(), 720.f / 1080.f, 1e-4f);
    // The canvas is measured in units, 720 / (2/3) = 1080 wide, while world rectangles stay in
    // pixels: the box's x of 100 units comes out near 66.7.
    ExpectVec(RectTransform::Of(canvas)->size(), {1080, 1920}, "canvas units");
    EXPECT_NEAR(full->WorldRect().width, 720, 0.01f);
    EXPECT_NEAR(RectTransform::Of(box)->WorldRect().x, 100 * 720.f / 1080.f, 0.01f);
    // The overlay's screen-scale formula: pixel height / scale factor / 1080.
    EXPECT_NEAR(canvas->pixelRect().height / canvas->scaleFactor() / 1080.f, 1920.f / 1080.f, 1e-4f);

    Screen::SetSafeArea({0, 50, 720, 2000});
    // The area is cut to the screen: from y = 50 only 1280 - 50 = 1230 of the 2000 asked for
    // remain.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 50, 720, 1230}));
}

}  // namespace
