/*
 * Checks small interface and scene components one at a time, each on objects built inside its own
 * test. Most tests follow one path: create an object, add the component, set its fields, then step
 * time or send pointer events and read the transform, alpha, anchors or counters. Where a
 * component reads its fields on being enabled, the object is switched off first and on again once
 * they are set. The count of running tweens is shared by the whole engine, so a test that checks
 * it must stop its earlier effects first.
 */
#include "engine/os/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "foundation/AutoRotate.h"
#include "foundation/CircularMovement.h"
#include "foundation/FadeWhenEnable.h"
#include "foundation/HoldToScaleButton.h"
#include "foundation/HoldToTriggerButton.h"
#include "foundation/MyButtonSpriteAnimation.h"
#include "foundation/MySafeArea.h"
#include "foundation/NotificationEffect.h"
#include "foundation/RichTextLink.h"
#include "foundation/Show.h"
#include "foundation/ToonUnlitFollow.h"
#include "foundation/ZoomInOutObject.h"
#include "state/MyProgress.h"

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using KivFramework::UI::HoldToScaleButton;
using KivFramework::UI::HoldToTriggerButton;
using KivFramework::UI::RichTextLink;

class CommonWidgetsTest : public engine::testing::EngineTest {};

TEST_F(CommonWidgetsTest, ProgressSlidesByItsParentsWidthAndClampsItsTween) {
    GameObject* frame = engine::ui::CreateObject("Frame");
    engine::RectTransform::Of(frame)->set_sizeDelta({400.f, 40.f});
    GameObject* barObject = engine::ui::CreateObject("Bar", frame);
    // Switched off while the component is added, so that it starts under a parent that already has
    // its width.
    barObject->SetActive(false);
    auto* bar = barObject->AddComponent<MyProgress>();
    barObject->SetActive(true);
    ASSERT_FLOAT_EQ(bar->_parentWidth, 400.f);
    struct Case {
        float end, fill, x;
    };
    // The bar is moved left by the empty part of its parent's width: x is (fill - 1) * 400, so
    // 0.25 gives -300. Ends outside 0 to 1 are clamped first, so 1.5 gives 0 and -0.2 gives -400.
    for (const Case& c : {Case{1.5f, 1.f, 0.f}, Case{-0.2f, 0.f, -400.f}, Case{0.25f, 0.25f, -300.f}}) {
        bar->DOFillAmount(c.end, 0.1f);
        StepSeconds(0.2f);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill) << c.end;
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(barObject)->anchoredPosition().x, c.x) << c.end;
    }
    // Starts from the 0.25 of the last case and is stopped 0.3 s into a one second tween, so the
    // fill has to stay short of 1.
    bar->DOFillAmount(1.f, 1.f);
    StepSeconds(0.3f);
    bar->KillDOFillAmount();
    const float stopped = bar->fillAmount();
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), stopped);
    EXPECT_LT(stopped, 1.f);
}

TEST_F(CommonWidgetsTest, InfoBoxShowsOnlyItsFirstEnablingAndHidesThreeSecondsLater) {
    GameObject* go = GameObject::Create("InfoBox");
    go->SetActive(false);
    auto* box = go->AddComponent<engine::CanvasGroup>();
    box->set_alpha(0.f);
    auto* fade = go->AddComponent<FadeWhenEnable>();
    // Set before the object is switched on, because enabling starts the fade on this group.
    fade->CanvasInfoBox = box;
    go->SetActive(true);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(box->alpha(), 1.f);
    // 3.3 s have passed since enabling: the fade in, three seconds of showing and the fade out.
    StepSeconds(3.f);
    EXPECT_FLOAT_EQ(box->alpha(), 0.f);

    go->SetActive(false);
    go->SetActive(true);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(box->alpha(), 0.f) << "shown once only";
    // The reset alone shows nothing. The box appears at the next enabling, which then counts as
    // the first again.
    fade->ResetHasShowFirst();
    go->SetActive(false);
    go->SetActive(true);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(box->alpha(), 1.f);

    // Already shown: it fades in over no time and the hide starts over.
    StepSeconds(2.f);
    // Called 2.3 s into the showing. Two seconds later the first hide would be long past, so a
    // full alpha proves that it was dropped; the new hide is over 3.3 s after this call.
    fade->ShowObject();
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(box->alpha(), 1.f);
    StepSeconds(1.3f);
    EXPECT_FLOAT_EQ(box->alpha(), 0.f);
}

TEST_F(CommonWidgetsTest, HeldButtonsGrowAndRepeatOnlyWhileTheyCanBePressed) {
    GameObject* go = engine::ui::CreateObject("Button");
    go->transform()->localScale = Vector3(1.f);
    auto* button = go->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* grow = go->AddComponent<HoldToScaleButton>();
    auto* repeat = go->AddComponent<HoldToTriggerButton>();
    // The step counts below are worked out from this rate, so the test ends here if the default
    // changes.
    ASSERT_EQ(repeat->RateTime, 0.15f);

    engine::ui::PointerDown(go, {0.f, 0.f});
    EXPECT_EQ(go->transform()->localScale, grow->ScaleValue);
    // Leaving the button while it is held undoes the growth, and coming back without a new press
    // grows it again.
    engine::ui::PointerExit(go, {0.f, 0.f});
    EXPECT_EQ(go->transform()->localScale, Vector3(1.f));
    engine::ui::PointerEnter(go, {0.f, 0.f});
    EXPECT_EQ(go->transform()->localScale, grow->ScaleValue);
    for (int i = 0; i < 10; ++i) Step(0.05f);  // 0.5 s: repeats at 0.15, 0.30, 0.45
    EXPECT_EQ(clicks, 3);
    button->interactable = false;
    Step(0.05f);
    // Seven steps in all make 0.35 s, room for two more repeats if the hold were still counted.
    for (int i = 0; i < 6; ++i) Step(0.05f);
    EXPECT_EQ(clicks, 3) << "stops at once";
    engine::ui::PointerUp(go, {0.f, 0.f});
    EXPECT_EQ(go->transform()->localScale, Vector3(1.f));

    // A press on a button that cannot be pressed neither grows nor repeats.
    engine::ui::PointerDown(go, {0.f, 0.f});
    EXPECT_EQ(go->transform()->localScale, Vector3(1.f));
    // The pointer is still down, but the press began while the button was off. Switching it on
    // must not revive that press, even over 0.3 s, which is two repeat periods.
    button->interactable = true;
    for (int i = 0; i < 6; ++i) Step(0.05f);
    EXPECT_EQ(clicks, 3);
}

TEST_F(CommonWidgetsTest, SafeAreaAnchorsFollowTheScreensSafeRectangle) {
    struct Case {
        engine::Rect area;
        Vector2 min, max;
    };
    engine::Screen::SetResolution(1000, 2000);
    // The anchors are the edges of the safe rectangle divided by the screen size. In the second
    // case the bottom is 100 / 2000 = 0.05 and the top (100 + 1800) / 2000 = 0.95; in the third
    // the sides are 50 / 1000 and 950 / 1000.
    for (const Case& c : {Case{{0.f, 0.f, 1000.f, 2000.f}, {0.f, 0.f}, {1.f, 1.f}},
                          Case{{0.f, 100.f, 1000.f, 1800.f}, {0.f, 0.05f}, {1.f, 0.95f}},
                          Case{{50.f, 0.f, 900.f, 2000.f}, {0.05f, 0.f}, {0.95f, 1.f}}}) {
        engine::Screen::SetSafeArea(c.area);
        // A new panel for each case, added after the safe area is set, so it takes its anchors
        // from that rectangle.
        GameObject* go = engine::ui::CreateObject("Panel");
        go->AddComponent<MySafeArea>();
        auto* rect = engine::RectTransform::Of(go);
        EXPECT_NEAR(rect->anchorMin().x, c.min.x, 1e-5f);
        EXPECT_NEAR(rect->anchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(rect->anchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(rect->anchorMax().y, c.max.y, 1e-5f);
    }
}

TEST_F(CommonWidgetsTest, PulsesRestartCleanlyAndKeepOneTweenEach) {
    GameObject* badge = GameObject::Create("Badge");
    auto* pulse = badge->AddComponent<NotificationEffect>();
    StepSeconds(0.5f);
    EXPECT_GT(badge->transform()->localScale.x, 1.05f);
    // Switching off in the middle of a pulse must end its tween and put the scale back. Otherwise
    // the next pulse would start from an enlarged size, with two tweens on one object.
    badge->SetActive(false);
    badge->SetActive(true);
    EXPECT_EQ(badge->transform()->localScale, Vector3(1.f));
    EXPECT_EQ(engine::Tween::ActiveCount(), 1);
    StepSeconds(1.6f * 3.f + 0.4f);  // the pulse repeats: 0.4 s into the fourth, growing
    EXPECT_GT(badge->transform()->localScale.x, 1.02f);
    EXPECT_LT(badge->transform()->localScale.x, 1.2f);
    EXPECT_TRUE(pulse->mEffect.IsActive());
    // Also clears the way for the zoom object below, whose check expects a single tween in the
    // whole engine.
    badge->SetActive(false);
    EXPECT_EQ(engine::Tween::ActiveCount(), 0);

    GameObject* zoomObject = engine::ui::CreateObject("Zoom");
    zoomObject->SetActive(false);
    auto* zoom = zoomObject->AddComponent<ZoomInOutObject>();
    zoom->rectTRansform = engine::RectTransform::Of(zoomObject);
    zoom->scaleTarget = 1.5f;
    zoom->timeStep = 0.5f;
    zoomObject->SetActive(true);
    zoomObject->SetActive(false);
    zoomObject->SetActive(true);
    EXPECT_EQ(engine::Tween::ActiveCount(), 1);
    // With a timeStep of 0.5 s the scale reaches 1.5 at 0.5 s, and halfway back to 1 it is 1.25.
    StepSeconds(0.75f);  // there and half way back
    EXPECT_NEAR(zoomObject->transform()->localScale.x, 1.25f, 0.02f);
}

TEST_F(CommonWidgetsTest, SmallMoversMoveOnlyAsTold) {
    GameObject* centre = GameObject::Create("Centre");
    centre->transform()->set_position({1.f, 2.f, 0.f});
    GameObject* orbiter = GameObject::Create("Orbiter");
    orbiter->transform()->set_position({5.f, 5.f, 5.f});
    auto* orbit = orbiter->AddComponent<CircularMovement>();
    orbit->rotationCenter = centre->transform();
    Steps(10);
    EXPECT_EQ(orbiter->transform()->position(), Vector3(5.f, 5.f, 5.f));
    orbit->SetMove(true);
    // The first moving frame places the object at the centre plus the radius, 1 + 2 = 3, and only
    // then turns the angle. That is why the position belongs to angle 0 while the angle already
    // holds one frame of 2 radians per second.
    Step();
    EXPECT_NEAR(orbiter->transform()->position().x, 3.f, 1e-4f);  // angle 0, radius 2
    EXPECT_NEAR(orbiter->transform()->position().y, 2.f, 1e-4f);
    EXPECT_NEAR(orbit->angle, 2.f / 60.f, 1e-5f);

    GameObject* spinner = GameObject::Create("Spinner");
    spinner->AddComponent<Show>();
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->AddComponent<AutoRotate>()->Speed = 90.f;
    // Half speed tells the two clocks apart. One second of frames is 0.5 s of game time, in which
    // Show turns 25 degrees, while AutoRotate turns its full 90; -90 reads back as 270.
    engine::Time::SetTimeScale(0.5f);
    StepSeconds(1.f);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().y, 25.f, 0.5f);  // game time
    EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 270.f, 0.5f);  // -90 per unscaled second

    // The light direction goes into the shared material; a target on the object gives zero.
    auto* mat = engine::Material::Create("Toon");
    GameObject* lit = GameObject::Create("Lit");
    lit->AddComponent<engine::MeshRenderer>()->sharedMaterials = {mat};
    auto* follow = lit->AddComponent<ToonUnlitFollow>();
    GameObject* light = GameObject::Create("Light");
    light->transform()->set_position({0.f, 3.f, 0.f});
    follow->lightTarget = light->transform();
    // The direction is the offset from the object to the light, scaled to length 1: (0, 3, 0)
    // becomes (0, 1, 0). Without an offset there is no direction to scale.
    Step();
    EXPECT_EQ(mat->GetVector(ToonUnlitFollow::kLightDir), engine::Vector4(0.f, 1.f, 0.f, 0.f));
    light->transform()->set_position({0.f, 0.f, 0.f});
    Step();
    EXPECT_EQ(mat->GetVector(ToonUnlitFollow::kLightDir), engine::Vector4(0.f));
}

TEST_F(CommonWidgetsTest, FlipBookAdvancesAtOnceThenEveryStepAndKeepsItsPlace) {
    GameObject* go = engine::ui::CreateObject("Flip");
    go->SetActive(false);
    auto* img = go->AddComponent<engine::Image>();
    auto* flip = go->AddComponent<MyButtonSpriteAnimation>();
    flip->Img = img;
    for (const char* n : {"a", "b", "c"}) flip->Sprites.emplace_back(engine::Sprite::Create(n, {10.f, 10.f}));
    // Enabling moves on from index 0 without waiting for a step, so the second sprite shows first.
    go->SetActive(true);
    EXPECT_EQ(flip->Index(), 1);
    EXPECT_EQ(img->sprite->name, "b");
    StepSeconds(0.25f);
    EXPECT_EQ(flip->Index(), 0);  // 2 at 0.1 s, then 0 at 0.2 s
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(flip->Index(), 1);
    // Emptied while the animation runs, so its next step has no sprite to wrap to. The test passes
    // if the frames simply go by.
    flip->Sprites.clear();
    StepSeconds(0.3f);  // nothing to show: it stops
}

TEST_F(CommonWidgetsTest, TappedLinksOpenOnlyAsWebOrMailAddresses) {
    struct Case {
        const char* text;
        const char* opened;
    };
    // The table has quoted and unquoted link values, two schemes that open and two that must not.
    // The javascript case needs its own raw string delimiter, because its text contains a closing
    // bracket followed by a quote, which would end a plain one.
    for (const Case& c : {Case{R"(Read the <link="https://example.org/terms">terms</link>.)", "https://example.org/terms"},
                          Case{"Write to <link=mailto:help@example.org>us</link>", "mailto:help@example.org"},
                          Case{R"x(<link="javascript:alert(1)">x</link>)x", nullptr},
                          Case{R"(<link="file:///etc/passwd">x</link>)", nullptr}, Case{"no link here", nullptr}}) {
        // The list of opened addresses grows from case to case, so each case compares with the
        // length it found.
        const size_t before = engine::Platform::OpenedUrls().size();
        GameObject* go = engine::ui::CreateObject("Terms");
        go->AddComponent<engine::Text>()->text = c.text;
        go->AddComponent<RichTextLink>();
        engine::ui::PointerClick(go, {0.f, 0.f});
        const auto& opened = engine::Platform::OpenedUrls();
        if (c.opened) {
            // Stops the test when nothing was opened, since the next line reads the last entry.
            ASSERT_EQ(opened.size(), before + 1) << c.text;
            EXPECT_EQ(opened.back(), c.opened);
        } else {
            EXPECT_EQ(opened.size(), before) << c.text;
        }
    }
}

}  // namespace
