/*
 * Checks the overlay that hides the screens during a scene change: how it is shown, how long its
 * show routine waits, and how it fades and closes. Run starts a routine and tells whether it is
 * still waiting, and Running asks the same later about the routine named by the fixture's handle.
 * Between those calls the tests advance frames and read the open instance, its alpha and the count
 * of cached copies. A closed overlay goes into the cache and comes back as the same object, so
 * many checks are about what an earlier fade may still do to a reopened one.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Press.h"
#include "tests/foundation/PopupsTestKit.h"

#include <gtest/gtest.h>

using namespace popups;
using engine::Input;
using engine::KeyCode;

namespace {

// The helpers count and measure the overlay, so that the tests can tell open, fading and closed
// apart.
class ChangeScenePopupTest : public PopupsTest {
protected:
    // Show, run to its end.
    ChangeScenePopup* ShowFully() {
        // The extra 0.05 s carries the frames safely past the end of the wait, so no show routine
        // is left running when a test begins its own steps.
        Run(ChangeScenePopup::Show());
        StepSeconds(ChangeScenePopup::kShowWait + 0.05f);
        return ChangeScenePopup::OpenInstance();
    }
    // Counts the whole layer, so a test that pushes another screen on AlwaysOnTop can't use it as
    // the number of overlays.
    static int OpenCount() { return CanvasManager::GetUIStackCount(eUILayer::AlwaysOnTop); }
    // Reads through alphaGroup, so the overlay must be open and must have its canvas group.
    static float Alpha(ChangeScenePopup* p) { return p->alphaGroup->alpha(); }
};

TEST_F(ChangeScenePopupTest, ShowPushesOneOpaqueOverlayAndLastsThreeTenthsOfGameTime) {
    EXPECT_TRUE(Run(ChangeScenePopup::Show()));
    ChangeScenePopup* overlay = ChangeScenePopup::OpenInstance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->UILayer(), eUILayer::AlwaysOnTop);
    EXPECT_FLOAT_EQ(Alpha(overlay), 1.f);
    EXPECT_EQ(ChangeScenePopup::popupChangeScene, overlay);
    // The next Run puts its own routine into handle, so the first one is kept here to be asked
    // about afterwards.
    const uint64_t first = handle;

    // A second Show while the first waits: nothing pushed, ended at once.
    EXPECT_FALSE(Run(ChangeScenePopup::Show()));
    EXPECT_EQ(OpenCount(), 1);

    handle = first;
    StepSeconds(0.25f);
    EXPECT_TRUE(Running());
    // The total is now 0.31 s, just past the 0.3 s wait; at 0.25 s it was still running.
    StepSeconds(0.06f);
    EXPECT_FALSE(Running());
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), overlay);  // stays up until hidden
}

TEST_F(ChangeScenePopupTest, ShowWaitsGameTime) {
    engine::Time::SetTimeScale(0.5f);
    Run(ChangeScenePopup::Show());
    // At half speed 0.55 s of frames is 0.275 s of game time, short of 0.3 s. The next 0.1 s
    // brings it to 0.325 s.
    StepSeconds(0.55f);
    EXPECT_TRUE(Running());
    StepSeconds(0.1f);
    EXPECT_FALSE(Running());

    // Frozen game time keeps it waiting.
    ChangeScenePopup::HidePopup();
    // The overlay was closed just before, because a Show that finds one open ends at once and
    // would never reach the wait.
    engine::Time::SetTimeScale(0.f);
    Run(ChangeScenePopup::Show());
    StepSeconds(2.f);
    EXPECT_TRUE(Running());
}

TEST_F(ChangeScenePopupTest, HideFadesOutOverAFifteenthOfASecondThenCloses) {
    ChangeScenePopup* overlay = ShowFully();
    ASSERT_NE(overlay, nullptr);

    EXPECT_FALSE(Run(ChangeScenePopup::Hide()));  // ends at once, the fade goes on
    Steps(5);                                     // 5 / 60 s into the 0.15 s fade
    EXPECT_GT(Alpha(overlay), 0.f);
    EXPECT_LT(Alpha(overlay), 1.f);

    // A Show during the fade finds the overlay still open and does nothing.
    EXPECT_FALSE(Run(ChangeScenePopup::Show()));
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), overlay);
    EXPECT_EQ(OpenCount(), 1);

    // With the five frames above this makes about 0.18 s, past the end of the fade.
    StepSeconds(0.1f);
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), nullptr);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    // Closing keeps the instance instead of destroying it, which is why the next Show can bring
    // back the same pointer.
    EXPECT_EQ(CachedCount(std::string(ChangeScenePopup::kIdentifier)), 1u);
    // popupChangeScene still names the closed instance.
    EXPECT_EQ(ChangeScenePopup::popupChangeScene, overlay);

    // Shown again: the same instance, fully opaque from its first frame.
    Run(ChangeScenePopup::Show());
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), overlay);
    EXPECT_FLOAT_EQ(Alpha(overlay), 1.f);
}

TEST_F(ChangeScenePopupTest, HidePopupClosesAtOnceAndTheFadeEndingLaterChangesNothing) {
    ChangeScenePopup* overlay = ShowFully();
    Run(ChangeScenePopup::Hide());
    Steps(3);
    ChangeScenePopup::HidePopup();
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), nullptr);
    EXPECT_EQ(CachedCount(std::string(ChangeScenePopup::kIdentifier)), 1u);
    // Long enough for the interrupted fade to have ended. A count of two afterwards would mean
    // that its ending closed and cached the overlay again.
    StepSeconds(0.3f);
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), nullptr);
    EXPECT_EQ(CachedCount(std::string(ChangeScenePopup::kIdentifier)), 1u);
    EXPECT_TRUE(Log().Errors().empty());
    (void)overlay;
}

TEST_F(ChangeScenePopupTest, AStaleFadeDoesNotCloseTheOverlayShownAgain) {
    ChangeScenePopup* overlay = ShowFully();
    Run(ChangeScenePopup::Hide());
    Steps(3);
    ChangeScenePopup::HidePopup();
    Run(ChangeScenePopup::Show());  // the same cached instance opens again
    ASSERT_EQ(ChangeScenePopup::OpenInstance(), overlay);
    // Outlasts what was left of the old fade. If that fade still acted on the reused instance, the
    // alpha would fall or the overlay would close.
    StepSeconds(0.5f);
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), overlay);
    EXPECT_FLOAT_EQ(Alpha(overlay), 1.f);
}

TEST_F(ChangeScenePopupTest, HideAndHidePopupWithoutAnOverlayDoNothing) {
    EXPECT_FALSE(Run(ChangeScenePopup::Hide()));
    ChangeScenePopup::HidePopup();
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), nullptr);
    EXPECT_EQ(ChangeScenePopup::popupChangeScene, nullptr);
    // Looks for the key itself, since CachedCount gives 0 both for a missing entry and for an
    // empty one.
    EXPECT_TRUE(CanvasManager::UICached.find(std::string(ChangeScenePopup::kIdentifier)) ==
                CanvasManager::UICached.end());  // nothing was loaded
}

TEST_F(ChangeScenePopupTest, AnOverlayWithoutACanvasGroupIsClosedByHideAtOnce) {
    // Registered under the overlay's own path, so the Show below builds this variant. It has no
    // alpha to fade, and Hide has to close it without waiting for one.
    engine::Resources::RegisterPrefab("UI/Popup/ChangeScenePopup", [] {
        auto root = ChangeScenePopup::CreatePrefab();
        root->GetComponent<ChangeScenePopup>()->alphaGroup = nullptr;
        return root;
    });
    ShowFully();
    ASSERT_NE(ChangeScenePopup::OpenInstance(), nullptr);
    Run(ChangeScenePopup::Hide());
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), nullptr);
}

TEST_F(ChangeScenePopupTest, WhileOpenItCoversTheScreensAndTakesTheKeys) {
    TestScreen* hub = Push("Menu/HubMenu");
    TestScreen* rate = Push("Popup/RatePopup");
    // Each test screen carries one button in its middle, so whether it can be pressed tells
    // whether something covers it.
    engine::Button* rateButton = engine::ui::FindButton(rate->gameObject(), "Button");
    ASSERT_TRUE(engine::ui::CanPress(rateButton));

    // The advert rules push it directly: opaque from its first frame too.
    auto* overlay = dynamic_cast<ChangeScenePopup*>(CanvasManager::Push(ChangeScenePopup::kIdentifier));
    ASSERT_NE(overlay, nullptr);
    EXPECT_FLOAT_EQ(Alpha(overlay), 1.f);
    EXPECT_FALSE(engine::ui::CanPress(rateButton));

    // The safe counters rise when a screen handles the key, so zeros on both show that the overlay
    // kept it from them.
    Input::TapKey(KeyCode::Escape);
    Steps(2);
    EXPECT_EQ(rate->safe, 0);
    EXPECT_EQ(hub->safe, 0);

    // A menu pushed under it (the scene change) closes the popups but not the overlay.
    TestScreen* battle = Push("Menu/BattleMenu");
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), overlay);
    EXPECT_FALSE(engine::ui::CanPress(engine::ui::FindButton(battle->gameObject(), "Button")));

    // Still covering while it fades.
    Run(ChangeScenePopup::Hide());
    // Four frames are about 0.07 s, less than half of the fade. The 0.2 s that follow finish it
    // and free the button and the keys.
    Steps(4);
    EXPECT_FALSE(engine::ui::CanPress(engine::ui::FindButton(battle->gameObject(), "Button")));
    StepSeconds(0.2f);
    EXPECT_TRUE(engine::ui::Press(battle->gameObject(), "Button"));
    Input::TapKey(KeyCode::Escape);
    Steps(2);
    EXPECT_EQ(battle->safe, 1);
}

}  // namespace
