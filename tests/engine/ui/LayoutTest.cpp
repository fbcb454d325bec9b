/*
 * Builds layout groups in world space, without a canvas, and compares where their children land
 * with positions worked out by hand. The fixture makes a group with automatic rebuilding switched
 * off, a test sets spacing, padding and alignment, and an explicit rebuild then moves the children
 * before their corners are read. The last test switches automatic rebuilding on and steps the
 * engine instead, counting rebuilds as it goes.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestKit.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

class LayoutTest : public EngineTest {
protected:
    // A 500 x 200 group with children of the given sizes and one inactive child at the end.
    template <typename G>
    G* Group(std::vector<Vector2> sizes, Vector2 groupSize = {500, 200}) {
        GameObject* go = ui::CreateObject("Group");
        RectTransform::Of(go)->set_sizeDelta(groupSize);
        G* g = go->template AddComponent<G>();
        // With automatic rebuilding off, the fields a test sets afterwards take effect together in
        // its own Rebuild call, and the rebuild count stays under the test's control.
        g->autoRebuild = false;
        for (size_t i = 0; i < sizes.size(); ++i)
            RectTransform::Of(ui::CreateObject("C" + std::to_string(i), go))->set_sizeDelta(sizes[i]);
        // The inactive child must not take a place: the expected lists have no entry for it, so
        // counting it would fail the size check in ExpectPlaces.
        GameObject* off = ui::CreateObject("Off", go);
        off->SetActive(false);
        return g;
    }
    // Each child's top-left corner, from the group's top-left corner (x right, y down).
    static std::vector<Vector2> Places(LayoutGroup* g) {
        const auto gc = RectTransform::Of(g)->GetWorldCorners();
        std::vector<Vector2> out;
        for (auto* c : g->LayoutChildren()) {
            const auto cc = c->GetWorldCorners();
            // Corner 1 is the top-left one. World y grows upwards, so y is subtracted the other
            // way round to give a distance down from the group's top.
            out.emplace_back(cc[1].x - gc[1].x, gc[1].y - cc[1].y);
        }
        return out;
    }
};

void ExpectPlaces(const std::vector<Vector2>& got, const std::vector<Vector2>& want) {
    // ASSERT leaves this helper on a size mismatch, which keeps the loop from indexing past the
    // end of the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << "child " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << "child " << i;
    }
}

TEST_F(LayoutTest, RowsAndColumnsPlaceActiveChildrenByAlignment) {
    struct Case {
        const char* name;
        bool vertical;
        TextAnchor align;
        Vector2 groupSize;
        std::vector<Vector2> want;
    };
    // The row is 100 + 80 + 60 + 2 * 10 = 260 wide. Centred in 500 after 20 of left padding, it
    // has 220 to spare and starts at 20 + 110 = 130; a child 50 high sits at 5 + (195 - 50) / 2 =
    // 77.5. In a 200 wide group the spare room is -80, which counts as 0, so the row starts at 20
    // and runs over on the right.
    const Case cases[] = {
        {"row, upper left", false, TextAnchor::UpperLeft, {500, 200}, {{20, 5}, {130, 5}, {220, 5}}},
        {"row, middle centre", false, TextAnchor::MiddleCenter, {500, 200}, {{130, 77.5f}, {240, 87.5f}, {330, 77.5f}}},
        {"row, lower right", false, TextAnchor::LowerRight, {500, 200}, {{240, 150}, {350, 170}, {440, 150}}},
        {"row overflowing starts at the padding", false, TextAnchor::MiddleCenter, {200, 200},
         {{20, 77.5f}, {130, 87.5f}, {220, 77.5f}}},
        {"column, upper centre", true, TextAnchor::UpperCenter, {500, 200}, {{210, 5}, {220, 65}, {230, 105}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vector2> sizes{{100, 50}, {80, 30}, {60, 50}};
        // The two group types don't convert to each other, so both branches are cast to the shared
        // base to give the conditional one type.
        HorizontalOrVerticalLayoutGroup* g = c.vertical
            ? static_cast<HorizontalOrVerticalLayoutGroup*>(Group<VerticalLayoutGroup>(sizes, c.groupSize))
            : static_cast<HorizontalOrVerticalLayoutGroup*>(Group<HorizontalLayoutGroup>(sizes, c.groupSize));
        g->spacing = 10;
        g->padding = RectOffset{20, 0, 5, 0};
        g->childAlignment = c.align;
        g->Rebuild();
        ExpectPlaces(Places(g), c.want);
        // Sizes are the children's own.
        EXPECT_EQ(g->LayoutChildren()[1]->size(), Vector2(80, 30));
    }
}

TEST_F(LayoutTest, GridFillsCellsAndReportsItsSize) {
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Corner corner;
        TextAnchor align;
        Vector2Int grid;
        Vector2 first, sixth;
    };
    // Four 100 wide cells with gaps of 10 take 430 of the 500, and a fifth would need 540, so the
    // flexible grid is 4 x 2. The sixth child is then second in row two, at (110, 60). Centring
    // the 430 x 110 block shifts it by (35, 45).
    const Case cases[] = {
        {"flexible", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Corner::UpperLeft, TextAnchor::UpperLeft,
         {4, 2}, {0, 0}, {110, 60}},
        {"three columns", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Corner::UpperLeft,
         TextAnchor::UpperLeft, {3, 3}, {0, 0}, {220, 60}},
        {"from the upper right", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Corner::UpperRight,
         TextAnchor::UpperLeft, {4, 2}, {330, 0}, {220, 60}},
        {"centred", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Corner::UpperLeft, TextAnchor::MiddleCenter,
         {4, 2}, {35, 45}, {145, 105}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* g = Group<GridLayoutGroup>(std::vector<Vector2>(7, Vector2(30, 30)));
        g->cellSize = {100, 50};
        g->spacing = {10, 10};
        g->constraint = c.constraint;
        // Set in each case, so the flexible ones also show that the count is ignored there: they
        // get 4 columns, not 3.
        g->constraintCount = 3;
        g->startCorner = c.corner;
        g->childAlignment = c.align;
        g->Rebuild();
        EXPECT_EQ(g->GridSize(), c.grid);
        const auto places = Places(g);
        EXPECT_NEAR(places[0].x, c.first.x, 1e-3f);
        EXPECT_NEAR(places[0].y, c.first.y, 1e-3f);
        EXPECT_NEAR(places[5].x, c.sixth.x, 1e-3f);
        EXPECT_NEAR(places[5].y, c.sixth.y, 1e-3f);
        EXPECT_EQ(g->LayoutChildren()[0]->size(), Vector2(100, 50));
    }
}

TEST_F(LayoutTest, RebuildsWhenEnabledAndEveryFrame) {
    auto* g = Group<HorizontalLayoutGroup>({{100, 50}, {100, 50}});
    g->padding.left = -50;  // the hub's row shifts its padding at run time
    g->autoRebuild = true;
    const int before = g->rebuildCount();
    Step();
    EXPECT_EQ(g->rebuildCount(), before + 1);
    ExpectPlaces(Places(g), {{-50, 0}, {50, 0}});
    // The negative padding counts in the total: -50 + 100 + 100 = 150.
    EXPECT_EQ(g->PreferredSize(), Vector2(150, 50));

    // A child shown later joins the row on the next frame.
    g->gameObject()->FindChild("Off")->SetActive(true);
    Step();
    EXPECT_EQ(g->LayoutChildren().size(), 3u);
    ExpectPlaces({Places(g)[2]}, {{150, 0}});

    // An immediate rebuild adds to the same counter as the two steps before it, hence three in
    // all.
    ForceRebuildLayoutImmediate(RectTransform::Of(g));
    EXPECT_EQ(g->rebuildCount(), before + 3);
}

}  // namespace
