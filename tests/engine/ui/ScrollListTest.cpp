/*
 * Tests two scrolling widgets: a list that builds cell views only for the data in sight and reuses
 * them, and a scroll rect that moves one content rectangle by position, velocity and drag. The
 * list tests share a fixture that makes a 600 by 1000 list with a detached cell template. Each
 * test picks a count and a cell size through Source and then calls ReloadData, which is what
 * builds the views. Time is advanced in explicit steps, so jumps and inertia can be checked
 * partway.
 */
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestKit.h"

#include <cmath>

using namespace engine;
using engine::testing::EngineTest;

namespace {

// Has no behaviour of its own. Its lifetime is what counts, because destroying it is how a test
// ends the data source.
struct Owner : Behaviour {
    ENGINE_COMPONENT(Owner)
};

class RecyclingListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixture holds the template through tmpl_, outside the scene, so a test can destroy
        // it while the list still refers to it.
        tmpl_ = ui::CreateDetachedObject("EnemyItem");
        ui::CreateObject("Label", tmpl_.get())->AddComponent<Text>();
        GameObject* go = ui::CreateObject("Finder");
        RectTransform::Of(go)->set_sizeDelta({600, 1000});
        list = go->AddComponent<RecyclingList>();
        list->cellTemplate = tmpl_.get();
        owner = ui::CreateObject("Menu")->AddComponent<Owner>();
    }
    // Registers the callbacks only; no cell exists until ReloadData. The fill callback records
    // each index, which lets a test tell a refilled view from one left alone, and it needs the
    // template's "Label" child to write into.
    void Source(int count, float size) {
        list->SetDataSource(
            owner, [count] { return count; }, [size](int) { return size; },
            [this](GameObject* view, int i) {
                fills.push_back(i);
                view->FindDeep("Label")->GetComponent<Text>()->text = "Enemy " + std::to_string(i);
            });
    }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (auto* v : list->ActiveCellViews()) out.push_back(list->DataIndexOf(v));
        return out;
    }
    // Distance of a view's top edge below the list's top edge.
    float TopOf(GameObject* view) const {
        // Y grows upwards, so a view lower than the list's top gives a positive distance and one
        // scrolled past the top a negative one.
        return RectTransform::Of(list)->GetWorldCorners()[1].y - RectTransform::Of(view)->GetWorldCorners()[1].y;
    }

    std::unique_ptr<GameObject> tmpl_;
    RecyclingList* list = nullptr;
    Owner* owner = nullptr;
    // Data indices in the order they were filled. Tests clear it before a step to see that step's
    // fills alone.
    std::vector<int> fills;
};

TEST_F(RecyclingListTest, BuildsOnlyTheCellsInSightAndRecyclesThem) {
    Source(100, 229);
    list->ReloadData();
    // Four cells of 229 reach 916 and five reach 1145, so five are needed to cover a height of
    // 1000.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(fills, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->CreatedCellViewCount(), 5);
    EXPECT_EQ(list->GetCellViewAtDataIndex(3)->FindDeep("Label")->GetComponent<Text>()->text, "Enemy 3");
    // The scroll range is the content less the viewport: 22900 - 1000 = 21900.
    EXPECT_NEAR(list->ScrollSize(), 100 * 229 - 1000, 0.01f);

    // A copy of the list owns copies of the views, not the original's.
    GameObject* copy = Instantiate(list->gameObject());
    const auto copied = copy->GetComponent<RecyclingList>()->ActiveCellViews();
    ASSERT_EQ(copied.size(), 5u);
    EXPECT_EQ(copied[0]->parent(), copy);
    DestroyImmediate(copy);

    fills.clear();
    list->SetScrollPosition(300);
    // The window now spans 300 to 1300. Cell 0 ended at 229 and is out, while cell 5 starts at
    // 1145 and comes in.
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(fills, (std::vector<int>{5}));            // only the newcomer is filled
    EXPECT_EQ(list->CreatedCellViewCount(), 5);          // cell 0's view came back as cell 5
    EXPECT_NEAR(TopOf(list->GetCellViewAtDataIndex(1)), 229 - 300, 0.01f);
    EXPECT_NEAR(RectTransform::Of(list->GetCellViewAtDataIndex(1))->size().y, 229, 0.01f);

    // Without looping, a position past the end is held at the end of the range, 21900.
    list->SetScrollPosition(1e9f);
    EXPECT_NEAR(list->scrollPosition(), list->ScrollSize(), 0.01f);
    EXPECT_EQ(Shown().back(), 99);
    for (int pos = 0; pos < 22000; pos += 997) list->SetScrollPosition(static_cast<float>(pos));
    // 1000 is four cells plus 84, so a window that starts within the last 84 units of a cell
    // touches six cells. More views than that would mean some were not reused.
    EXPECT_LE(list->CreatedCellViewCount(), 6);

    // The owner of the data source dies: the list empties, and nothing calls back.
    fills.clear();
    DestroyImmediate(owner->gameObject());
    list->ReloadData();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(fills.empty());
}

TEST_F(RecyclingListTest, JumpsAtOnceOrEasedAndThenCompletes) {
    Source(100, 229);
    list->ReloadData();
    int done = 0;
    list->JumpToDataIndex(50, 0, 0, true, RecyclingList::JumpEase::Linear, 0, [&] { ++done; });
    // A duration of zero finishes inside the call, so the completion has run before any time step.
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(list->scrollPosition(), 50 * 229, 0.01f);
    EXPECT_EQ(Shown().front(), 50);

    // Centre cell 10 in the view.
    EXPECT_NEAR(list->GetScrollPositionForDataIndex(10, 0.5f, 0.5f, false), 10 * 229 + 114.5f - 500, 0.01f);

    list->JumpToDataIndex(0, 0, 0, true, RecyclingList::JumpEase::OutQuad, 0.5f, [&] { ++done; });
    StepSeconds(0.25f);
    EXPECT_TRUE(list->isJumping());
    // Out-quad is three quarters of the way at half time.
    EXPECT_NEAR(list->scrollPosition(), 50 * 229 * 0.25f, 50 * 229 * 0.05f);
    StepSeconds(0.2f);
    // At 0.45 of 0.5 seconds the completion must not have run yet; the next step passes the end.
    EXPECT_EQ(done, 1);
    StepSeconds(0.06f);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(list->isJumping());
    EXPECT_EQ(list->scrollPosition(), 0.f);

    // A new jump replaces a running one; the old completion never runs. Scaled time drives it.
    list->JumpToDataIndex(20, 0, 0, true, RecyclingList::JumpEase::Linear, 1.f, [&] { done += 100; });
    list->JumpToDataIndex(30, 0, 0, true, RecyclingList::JumpEase::Linear, 1.f, [&] { ++done; });
    Time::SetTimeScale(0.f);
    StepSeconds(2.f);
    // Two seconds are stepped on a one-second jump, yet nothing finishes while the scale is zero.
    EXPECT_EQ(done, 2);
    Time::SetTimeScale(1.f);
    StepSeconds(1.05f);
    // Going from 2 to 3 proves that the second jump alone completed; the replaced one would have
    // added 100.
    EXPECT_EQ(done, 3);
    EXPECT_NEAR(list->scrollPosition(), 30 * 229, 0.01f);
}

TEST_F(RecyclingListTest, LoopingListsWrapAndJumpTheAskedWay) {
    list->loop = true;
    RectTransform::Of(list)->set_sizeDelta({600, 250});
    Source(10, 100);
    list->ReloadData();
    // A looping list can rest at every position of its content, so the range is the full 1000 and
    // not 1000 - 250.
    EXPECT_NEAR(list->ScrollSize(), 1000, 0.01f);

    list->JumpToDataIndex(9, 0, 0, true, RecyclingList::JumpEase::Linear, 1.f, {}, RecyclingList::LoopJumpDirection::Closest);
    StepSeconds(0.5f);
    // Closest from 0 to 9 goes back one cell, through the wrap.
    EXPECT_GT(list->scrollPosition(), 900.f);
    EXPECT_LT(list->scrollPosition(), 1000.f);
    StepSeconds(0.55f);
    EXPECT_NEAR(list->scrollPosition(), 900, 0.01f);
    // The window from 900 to 1150 covers cell 9, then wraps to cells 0 and 1.
    EXPECT_EQ(Shown(), (std::vector<int>{9, 0, 1}));

    list->JumpToDataIndex(8, 0, 0, true, RecyclingList::JumpEase::Linear, 1.f, {}, RecyclingList::LoopJumpDirection::Down);
    StepSeconds(0.5f);
    EXPECT_NEAR(list->scrollPosition(), 350, 1.f);  // 900 -> 1800 (= 800) the long way: 1350 halfway
    StepSeconds(0.55f);
    EXPECT_NEAR(list->scrollPosition(), 800, 0.01f);

    list->SetScrollPosition(-50);
    // Looping wraps a negative position round: -50 + 1000 = 950.
    EXPECT_NEAR(list->scrollPosition(), 950, 0.01f);
}

TEST_F(RecyclingListTest, WithoutATemplateItLogsAndShowsNothing) {
    // Destroys the template after the list was given it, so the reload has to notice that it is
    // gone.
    tmpl_.reset();
    Source(3, 100);
    list->ReloadData();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Log().Contains("RecyclingList 'Finder': no cell template", LogLevel::Error));
}

class ScrollRectTest : public EngineTest {};

TEST_F(ScrollRectTest, NormalisedPositionVelocityAndStop) {
    GameObject* view = ui::CreateObject("Scroll");
    RectTransform::Of(view)->set_sizeDelta({400, 400});
    auto* sr = view->AddComponent<ScrollRect>();
    auto* content = RectTransform::Of(ui::CreateObject("Content", view));
    // With anchors and pivot on the top edge, anchored y is 0 at the top and grows as the content
    // moves up. The content is 1200 high in a view of 400, so 800 can be scrolled, and the
    // conversions below divide by that.
    content->set_anchors({0, 1}, {1, 1});
    content->set_pivot({0.5f, 1});
    content->set_sizeDelta({0, 1200});
    sr->content = content;
    sr->horizontal = false;
    std::vector<float> heard;
    sr->onValueChanged.AddListener([&](Vector2 v) { heard.push_back(v.y); });

    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1.f, 1e-4f);  // top
    sr->set_verticalNormalizedPosition(0.f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3f);
    sr->set_verticalNormalizedPosition(0.5f);
    // Each of the two sets was announced once; reading the position announces nothing.
    ASSERT_EQ(heard.size(), 2u);

    sr->set_velocity({0, 600});
    Step();
    // One step of 1/60 second at 600 units per second moves the content up 10, which lowers the
    // normalised position, as 1 is the top.
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.5f - 10.f / 800.f, 1e-4f);
    // Inertia decays a little within a single step but does not stop at once.
    EXPECT_LT(sr->velocity().y, 600.f);
    EXPECT_GT(sr->velocity().y, 500.f);
    sr->StopMovement();
    const float at = sr->verticalNormalizedPosition();
    Steps(10);
    EXPECT_EQ(sr->verticalNormalizedPosition(), at);

    // Flung into the bottom bound: stops there with no speed left.
    sr->set_velocity({0, 1e6f});
    Step();
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.f, 1e-4f);
    EXPECT_EQ(sr->velocity().y, 0.f);

    // Drags move the content on the enabled axis only.
    const float before = sr->verticalNormalizedPosition();
    PointerEventData e;
    sr->OnBeginDrag(e);
    // Dragging down by 80 brings the content back towards the top, from 0 to 0.1. The 300 sideways
    // is dropped because horizontal is off.
    e.delta = {300, -80};
    sr->OnDrag(e);
    sr->OnEndDrag(e);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), before + 80.f / 800.f, 1e-4f);
    EXPECT_EQ(content->anchoredPosition().x, 0.f);
}

}  // namespace
