// The UI-dependent helpers: sizes and pivots of rectangles and images, alpha, visibility against
// the UI stack's root, and copying a rectangle.
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiLayer.h"
#include "foundation/CanvasManager.h"
#include "foundation/FrameworkTranformExtensions.h"
#include "foundation/GameHelper.h"
#include "foundation/ImageExtension.h"
#include "foundation/Utility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;
using KivFramework::ExtensionMethods::ImageExtension;
using KivFramework::ExtensionMethods::TranformExtensions;

namespace {

class UiHelpersTest : public engine::testing::EngineTest {
protected:
    // Only a plain canvas is made here. The visibility test adds the UI stack itself, after
    // checking what happens without one.
    void SetUp() override {
        EngineTest::SetUp();
        canvas = ui::CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A 100 x 50 rectangle centred at (500, 600), anchored at the canvas's lower-left corner.
    RectTransform* Box(const std::string& name = "Box") {
        GameObject* go = ui::CreateObject(name, canvas);
        auto* rt = RectTransform::Of(go);
        // With both anchors on one point, the size delta is the full size, so the box covers x 450
        // to 550 and y 575 to 625.
        rt->set_anchors(Vector2(0.f), Vector2(0.f));
        rt->set_sizeDelta({100, 50});
        rt->set_anchoredPosition({500, 600});
        return rt;
    }
    // A null sprite is allowed; several tests use it to check that the helpers leave such an image
    // alone.
    Image* ImageWith(Sprite* sprite) {
        Image* img = Box("Img")->gameObject()->AddComponent<Image>();
        img->sprite = sprite;
        return img;
    }
    GameObject* canvas = nullptr;
};

void ExpectSize(const RectTransform* rt, Vector2 want) {
    EXPECT_NEAR(rt->size().x, want.x, 1e-3f);
    EXPECT_NEAR(rt->size().y, want.y, 1e-3f);
}

// Compares corners pairwise in the order GetWorldCorners gives them, so a turned or mirrored
// rectangle fails even if it covers the same area. Depth is not compared.
void ExpectSameCorners(const std::array<Vector3, 4>& a, const std::array<Vector3, 4>& b) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(a[i].y, b[i].y, 1e-3f) << "corner " << i;
    }
}

TEST_F(UiHelpersTest, SizeByWidthOrHeightFollowsTheAspectOrTheSprite) {
    // Its height is half its width, so the sprite cases give the same proportions as an aspect of
    // 0.5.
    Sprite* wide = Sprite::Create("wide", {200, 100});
    using Call = std::function<void(RectTransform*, Image*)>;
    struct Case {
        const char* name;
        Call call;
        Vector2 want;
    };
    // The aspect is height divided by width. A width of 300 at 0.5 gives a height of 300 * 0.5 =
    // 150, while a height of 300 gives a width of 300 / 0.5 = 600. An aspect of 0 would mean
    // dividing by zero, so the box keeps its 100 x 50.
    const Case cases[] = {
        {"game, width and aspect", [](RectTransform* r, Image*) { GameHelper::SetSizeByWidth(r, 300, 0.5f); },
         {300, 150}},
        {"game, height and aspect", [](RectTransform* r, Image*) { GameHelper::SetSizeByHeight(r, 300, 0.5f); },
         {600, 300}},
        {"framework, width and aspect",
         [](RectTransform* r, Image*) { TranformExtensions::SetSizeByWidth(r, 80, 2.f); }, {80, 160}},
        {"framework, height and aspect",
         [](RectTransform* r, Image*) { TranformExtensions::SetSizeByHeight(r, 80, 2.f); }, {40, 80}},
        {"an aspect of 0 leaves the size", [](RectTransform* r, Image*) { GameHelper::SetSizeByHeight(r, 80, 0.f); },
         {100, 50}},
        {"game, width from the sprite", [](RectTransform*, Image* i) { GameHelper::SetSizeByWidth(i, 300); },
         {300, 150}},
        {"game, height from the sprite", [](RectTransform*, Image* i) { GameHelper::SetSizeByHeight(i, 300); },
         {600, 300}},
        {"framework, width from the sprite", [](RectTransform*, Image* i) { ImageExtension::SetSizeByWidth(i, 50); },
         {50, 25}},
        {"framework, height from the sprite",
         [](RectTransform*, Image* i) { ImageExtension::SetSizeByHeight(i, 50); }, {100, 50}},
        {"no sprite: nothing",
         [](RectTransform*, Image* i) {
             i->sprite = nullptr;
             GameHelper::SetSizeByWidth(i, 300);
         },
         {100, 50}},
        {"a sprite of no area: nothing",
         [](RectTransform*, Image* i) {
             // A sprite of 0 x 0 has no proportions to follow, so the size stays as it was.
             i->sprite = Sprite::Create("empty", {0, 0});
             ImageExtension::SetSizeByHeight(i, 300);
         },
         {100, 50}},
        {"null widgets: nothing",
         [](RectTransform*, Image*) {
             // The casts give each null a type, which picks the overload for rectangles or the one
             // for images.
             GameHelper::SetSizeByWidth(static_cast<RectTransform*>(nullptr), 1, 1);
             GameHelper::SetSizeByWidth(static_cast<Image*>(nullptr), 1);
         },
         {100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new image for each case, so the size starts at 100 x 50 again and a sprite swapped by
        // one case does not reach the next.
        Image* img = ImageWith(wide);
        RectTransform* rt = RectTransform::Of(img);
        c.call(rt, img);
        ExpectSize(rt, c.want);
    }

    // A stretched rectangle gets the size asked for, not that size on top of its parent's.
    RectTransform* stretched = Box();
    stretched->StretchToParent();
    GameHelper::SetSizeByWidth(stretched, 300, 0.5f);
    ExpectSize(stretched, {300, 150});
}

TEST_F(UiHelpersTest, SetAlphaKeepsTheColour) {
    Image* img = ImageWith(nullptr);
    // The three colour channels differ, so a helper that overwrote or swapped one of them would be
    // noticed.
    img->color = Color(0.2f, 0.4f, 0.6f, 1.f);
    GameHelper::SetAlpha(img, 0.25f);
    EXPECT_EQ(img->color, Color(0.2f, 0.4f, 0.6f, 0.25f));
    ImageExtension::SetAlpha(img, 0.f);
    EXPECT_EQ(img->color, Color(0.2f, 0.4f, 0.6f, 0.f));
}

TEST_F(UiHelpersTest, SetPivotMovesThePivotButNotTheRectangle) {
    struct Case {
        const char* name;
        Vector3 scale;
        float angle;
        Vector2 pivot;
    };
    // Moving the pivot alone would shift the rectangle, so the position has to make up for it, in
    // scaled and turned units. In the plain case the pivot goes from the centre to (0, 0) and the
    // position from (500, 600) to (450, 575). In the scaled case x moves by 0.5 * 100 * 2 = 100
    // and y by -0.25 * 50 * 0.5 = -6.25.
    const Case cases[] = {
        {"plain", Vector3(1.f), 0.f, {0.f, 0.f}},
        {"scaled", Vector3(2.f, 0.5f, 1.f), 0.f, {1.f, 0.25f}},
        {"turned and scaled", Vector3(1.5f), 30.f, {0.f, 1.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = Box();
        rt->localScale = c.scale;
        rt->localRotation = math::Euler(Vector3(0.f, 0.f, c.angle));
        const auto before = rt->GetWorldCorners();
        GameHelper::SetPivot(rt, c.pivot);
        EXPECT_EQ(rt->pivot(), c.pivot);
        ExpectSameCorners(rt->GetWorldCorners(), before);
        // Going back to the centre must also bring the position back to x = 500, so the two
        // corrections have to cancel out.
        GameHelper::SetPivot(rt, 0.5f, 0.5f);
        ExpectSameCorners(rt->GetWorldCorners(), before);
        EXPECT_NEAR(rt->anchoredPosition().x, 500.f, 1e-3f);
    }
    GameHelper::SetPivot(static_cast<RectTransform*>(nullptr), 0.f, 0.f);
}

TEST_F(UiHelpersTest, SpritePivotsAreFractionsOfTheSpriteRectangle) {
    Sprite* s = Sprite::Create("s", {200, 100}, {0.25f, 0.75f});
    EXPECT_EQ(GameHelper::GetPivot(s), Vector2(0.25f, 0.75f));
    // A missing sprite, or one with no area to take a fraction of, counts as having its pivot in
    // the centre.
    EXPECT_EQ(GameHelper::GetPivot(nullptr), Vector2(0.5f));
    EXPECT_EQ(GameHelper::GetPivot(Sprite::Create("empty", {0, 0})), Vector2(0.5f));

    // The object form re-pivots onto the sprite and keeps the picture in place.
    Image* img = ImageWith(s);
    // Taken before the pivot changes, because the corners are the only record of where the picture
    // was.
    const auto before = RectTransform::Of(img)->GetWorldCorners();
    GameHelper::SetPivot(img->gameObject());
    EXPECT_EQ(RectTransform::Of(img)->pivot(), Vector2(0.25f, 0.75f));
    ExpectSameCorners(RectTransform::Of(img)->GetWorldCorners(), before);
    // Without a sprite nothing changes.
    Image* bare = ImageWith(nullptr);
    GameHelper::SetPivot(bare->gameObject());
    EXPECT_EQ(RectTransform::Of(bare)->pivot(), Vector2(0.5f));

    // UpdatePivot: the sprite's pivot, anchored at (0, 0), the sprite's size times the scale.
    Image* up = ImageWith(s);
    ImageExtension::UpdatePivot(up, 1.5f);
    RectTransform* rt = RectTransform::Of(up);
    EXPECT_EQ(rt->pivot(), Vector2(0.25f, 0.75f));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0.f));
    ExpectSize(rt, {300, 150});
    // With no sprite the call returns without moving the image, which stays at (500, 600).
    ImageExtension::UpdatePivot(bare);
    EXPECT_EQ(RectTransform::Of(bare)->anchoredPosition(), Vector2(500, 600));
}

TEST_F(UiHelpersTest, IsVisibleNeedsTheStackRootAndEveryMask) {
    RectTransform* target = Box("Target");
    EXPECT_FALSE(TranformExtensions::IsVisible(target));  // no UI stack yet

    // From here on there is a root to test against; until now even a box in plain view counted as
    // not visible.
    canvas->AddComponent<KivFramework::UI::CanvasManager>();
    RectTransform* mask = Box("Mask");
    // Covers x 500 to 600 and so overlaps the target between 500 and 550. Overlapping in part is
    // enough; the target need not lie wholly inside a mask.
    mask->set_anchoredPosition({550, 600});
    RectTransform* farMask = Box("FarMask");
    farMask->set_anchoredPosition({900, 100});
    RectTransform* touching = Box("Touching");  // shares only the edge x = 550
    touching->set_anchoredPosition({600, 600});
    RectTransform* offScreen = Box("OffScreen");
    // Covers x -250 to -150, entirely to the left of the canvas edge at 0.
    offScreen->set_anchoredPosition({-200, 600});
    RectTransform* hidden = Box("Hidden");
    hidden->gameObject()->SetActive(false);

    struct Case {
        const char* name;
        RectTransform* target;
        std::vector<RectTransform*> masks;
        bool want;
    };
    // Each mask that is not null must overlap the target, so one that fails outweighs another that
    // passes. An empty list leaves only the root to check.
    const Case cases[] = {
        {"on screen", target, {}, true},
        {"inside an overlapping mask", target, {mask}, true},
        {"a null mask is skipped", target, {nullptr, mask}, true},
        {"outside one of the masks", target, {mask, farMask}, false},
        {"a mask that only touches", target, {touching}, false},
        {"off screen", offScreen, {}, false},
        {"inactive", hidden, {}, false},
        {"null", nullptr, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TranformExtensions::IsVisible(c.target, c.masks), c.want);
    }
}

TEST_F(UiHelpersTest, CopyRectTransformCopiesAnchorsPositionAndSize) {
    RectTransform* from = Box("From");
    // Every value set on `from` differs from what Box() gives `to`, so a property that was not
    // copied keeps its old value and fails the check.
    from->set_anchors({0.1f, 0.2f}, {0.3f, 0.4f});
    // Negative on purpose: with the anchors apart this is an offset from the anchored span, and it
    // is that offset which is copied, not the resulting size.
    from->set_sizeDelta({-10, 20});
    from->set_anchoredPosition({7, -8});
    from->set_pivot({0.f, 1.f});
    RectTransform* to = Box("To");
    KivFramework::Utility::CopyRectTransform(from, to);
    EXPECT_EQ(to->anchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(to->anchorMax(), Vector2(0.3f, 0.4f));
    EXPECT_EQ(to->sizeDelta(), Vector2(-10, 20));
    EXPECT_EQ(to->anchoredPosition(), Vector2(7, -8));
    EXPECT_EQ(to->pivot(), Vector2(0.5f));  // the pivot is not copied
    // A null on either side makes the call do nothing, so `to` keeps the values copied before.
    KivFramework::Utility::CopyRectTransform(nullptr, to);
    KivFramework::Utility::CopyRectTransform(from, nullptr);
    EXPECT_EQ(to->sizeDelta(), Vector2(-10, 20));
}

}  // namespace
