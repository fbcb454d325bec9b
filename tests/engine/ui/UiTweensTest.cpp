/*
 * Checks the tween shortcuts for UI widgets: the values they pass through, their tie to the widget
 * they move, snapping, null widgets and unscaled time. The fixture builds one widget carrying a
 * group, an image and a label, and its pointers refer to the newest one made. A table runs each
 * shortcut for one second on a fresh widget, reading the value at half time and after the end. The
 * remaining tests use the widget made in SetUp.
 */
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestKit.h"

#include <cmath>
#include <functional>

using namespace engine;
using engine::testing::EngineTest;
using engine::testing::MakeBox;
using engine::testing::MakeCanvas;

namespace {

// Members are public because the table's lambdas sit in a class derived from this one and reach
// them through a UiTweensTest reference, which C++ refuses for protected members.
class UiTweensTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = MakeCanvas()->gameObject();
        MakeWidgets();
    }
    // A fresh widget at (100, 200), 50 x 60, with a group, an image and a label.
    void MakeWidgets() {
        // MakeBox puts anchors and pivot at the lower left, so the anchored position reads (100,
        // 200) and the size delta (50, 60). The expected halves in the table start from these. A
        // widget made earlier stays under the canvas; the pointers just move on.
        go = MakeBox(canvas, "Widget", {100, 200}, {50, 60});
        group = go->AddComponent<CanvasGroup>();
        image = go->AddComponent<Image>();
        text = ui::CreateObject("Label", go)->AddComponent<Text>();
        rect = RectTransform::Of(go);
    }
    GameObject* canvas = nullptr;
    GameObject* go = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(UiTweensTest, EachShortcutDrivesItsValueFromTheCurrentOneToTheEnd) {
    // One table row. Reading each property into a Vector4 lets the same loop compare single
    // values, vectors and colours, and a component that should not move is checked along with
    // those that do.
    struct Case {
        const char* name;
        std::function<Tween(UiTweensTest&)> start;
        std::function<Vector4(UiTweensTest&)> read;
        Vector4 half, end;
    };
    const Color red(1, 0, 0, 1);
    // Halves are the midpoints from the widget's starting values: position (100, 200) to (300, 0)
    // passes (200, 100), and size (50, 60) to (150, 0) passes (100, 30). The single-axis rows also
    // show that the other axis keeps its value.
    const Case cases[] = {
        {"group fade", [](UiTweensTest& t) { return DOFade(t.group, 0.f, 1.f); },
         [](UiTweensTest& t) { return Vector4(t.group->alpha()); }, Vector4(0.5f), Vector4(0.f)},
        {"image fade", [](UiTweensTest& t) { return DOFade(t.image, 0.f, 1.f); },
         [](UiTweensTest& t) { return Vector4(t.image->color.r, t.image->color.g, t.image->color.b, t.image->color.a); },
         Vector4(1, 1, 1, 0.5f), Vector4(1, 1, 1, 0)},
        {"image colour", [red](UiTweensTest& t) { return DOColor(t.image, red, 1.f); },
         [](UiTweensTest& t) { return Vector4(t.image->color.r, t.image->color.g, t.image->color.b, t.image->color.a); },
         Vector4(1, 0.5f, 0.5f, 1), Vector4(1, 0, 0, 1)},
        {"image fill", [](UiTweensTest& t) { return DOFillAmount(t.image, 0.f, 1.f); },
         [](UiTweensTest& t) { return Vector4(t.image->fillAmount()); }, Vector4(0.5f), Vector4(0.f)},
        {"text fade", [](UiTweensTest& t) { return DOFade(t.text, 0.f, 1.f); },
         [](UiTweensTest& t) { return Vector4(t.text->color.a); }, Vector4(0.5f), Vector4(0.f)},
        {"text colour", [red](UiTweensTest& t) { return DOColor(t.text, red, 1.f); },
         [](UiTweensTest& t) { return Vector4(t.text->color.r, t.text->color.g, t.text->color.b, t.text->color.a); },
         Vector4(1, 0.5f, 0.5f, 1), Vector4(1, 0, 0, 1)},
        {"anchored position", [](UiTweensTest& t) { return DOAnchorPos(t.rect, {300, 0}, 1.f); },
         [](UiTweensTest& t) { return Vector4(t.rect->anchoredPosition(), 0, 0); }, Vector4(200, 100, 0, 0),
         Vector4(300, 0, 0, 0)},
        {"anchored x", [](UiTweensTest& t) { return DOAnchorPosX(t.rect, 0.f, 1.f); },
         [](UiTweensTest& t) { return Vector4(t.rect->anchoredPosition(), 0, 0); }, Vector4(50, 200, 0, 0),
         Vector4(0, 200, 0, 0)},
        {"anchored y", [](UiTweensTest& t) { return DOAnchorPosY(t.rect, 0.f, 1.f); },
         [](UiTweensTest& t) { return Vector4(t.rect->anchoredPosition(), 0, 0); }, Vector4(100, 100, 0, 0),
         Vector4(100, 0, 0, 0)},
        {"size", [](UiTweensTest& t) { return DOSizeDelta(t.rect, {150, 0}, 1.f); },
         [](UiTweensTest& t) { return Vector4(t.rect->sizeDelta(), 0, 0); }, Vector4(100, 30, 0, 0),
         Vector4(150, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new widget, a row would start from the end value of an earlier one, such as an
        // alpha already at 0.
        MakeWidgets();
        // The halves hold only for a linear ease.
        Tween tw = c.start(*this).SetEase(Ease::Linear);
        ASSERT_TRUE(tw.IsActive());
        StepSeconds(0.5f);
        const Vector4 half = c.read(*this);
        // The margin is 2 percent of the way still to go plus 0.001. Anchored x at 50 heading for
        // 0 may be off by about 1, while a still component gets 0.001 only.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(half[i], c.half[i], 0.02f * std::abs(c.end[i] - c.half[i]) + 1e-3f);
        StepSeconds(0.6f);
        const Vector4 end = c.read(*this);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(end[i], c.end[i], 1e-4f);
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(UiTweensTest, TweensAreBoundToTheirWidget) {
    Tween fade = DOFade(group, 0.f, 1.f);
    Tween move = DOAnchorPos(rect, {0, 0}, 1.f);
    EXPECT_TRUE(Tween::IsTweening(group));
    EXPECT_TRUE(Tween::IsTweening(rect));
    // Tweens are filed under the component they drive, not its object, so killing the group's
    // tween returns 1 and leaves the one on the rect running.
    EXPECT_EQ(Tween::KillTarget(group), 1);
    EXPECT_FALSE(fade.IsActive());
    // Destroying the widget kills its tween silently.
    bool completed = false;
    move.OnComplete([&] { completed = true; });
    DestroyImmediate(go);
    // Runs beyond the tween's one second, so a completion that still fired would be seen.
    StepSeconds(1.2f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(UiTweensTest, SnappingRoundsAndNullWidgetsGiveInactiveHandles) {
    // Unrounded, 0.3 seconds would give (100.3, 200.3), so whole numbers here can only come from
    // snapping.
    DOAnchorPos(rect, {101, 201}, 1.f, /*snapping=*/true).SetEase(Ease::Linear);
    StepSeconds(0.3f);
    const Vector2 p = rect->anchoredPosition();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));

    // The cast picks the overload, as a bare nullptr would fit both the group and the graphic
    // version.
    EXPECT_FALSE(DOFade(static_cast<CanvasGroup*>(nullptr), 0.f, 1.f).IsActive());
    EXPECT_FALSE(DOFade(static_cast<Graphic*>(nullptr), 0.f, 1.f).IsActive());
    EXPECT_FALSE(DOColor(nullptr, Color::white(), 1.f).IsActive());
    EXPECT_FALSE(DOFillAmount(nullptr, 0.f, 1.f).IsActive());
    EXPECT_FALSE(DOAnchorPos(nullptr, {0, 0}, 1.f).IsActive());
    EXPECT_FALSE(DOAnchorPosY(nullptr, 0.f, 1.f).IsActive());
    EXPECT_FALSE(DOSizeDelta(nullptr, {0, 0}, 1.f).IsActive());
}

TEST_F(UiTweensTest, UnscaledTweensRunWhileTimeIsFrozen) {
    Time::SetTimeScale(0.f);
    // SetUpdate(true) puts this fade on unscaled time. The image's fade lacks it and so stays at
    // alpha 1 though 0.6 seconds are stepped.
    DOFade(group, 0.f, 0.5f).SetUpdate(true);
    DOFade(image, 0.f, 0.5f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_FLOAT_EQ(image->color.a, 1.f);
}

}  // namespace
