/*
 * Feeds simulated key presses to the screen stack frame by frame and checks which open screen they
 * reach and how long each menu counts as active. The tests push screens, tap keys, step the clock,
 * then read counters on the test screens. A routed press raises safe, next or other and starts a
 * lockout that drops presses soon after it, so tests that press again wait first unless the drop
 * is what they check.
 */
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/foundation/CanvasManagerTestKit.h"

#include <gtest/gtest.h>

#include <utility>

using namespace uistack;
using engine::Input;
using engine::KeyCode;

namespace {

class UiKeysTest : public UiStackTest {
protected:
    // The base SetUp runs first because Step needs the stack that it prepares.
    void SetUp() override {
        UiStackTest::SetUp();
        Step();  // past the start, so the first press is not at unscaled time 0
    }
    // Taps the keys together and runs the frame that sees them go down.
    void Tap(const std::vector<KeyCode>& keys) {
        // All keys go down before the single Step, so the stack sees them in the same frame and
        // has to choose between them.
        for (KeyCode k : keys) Input::TapKey(k);
        Step();
    }
    // A sum of zero proves that no kind of press arrived, whichever key was tapped.
    static int Routed(const TestScreen* s) { return s->safe + s->next + s->other; }
};

TEST_F(UiKeysTest, ABackPressWithinTheLockoutIsDropped) {
    TestScreen* hub = Push("Menu/HubMenu");
    Tap({KeyCode::Escape});
    EXPECT_EQ(hub->safe, 1);
    StepSeconds(0.1f - 1.f / 60.f);  // the second press goes down 0.1 s after the first
    Tap({KeyCode::Escape});
    EXPECT_EQ(hub->safe, 1);
    // The third press follows the dropped one by little more than the gap just refused, so the
    // lockout counts from the routed press and a dropped press does not extend it.
    StepSeconds(0.1f);  // 0.2 s after the routed press
    Tap({KeyCode::Escape});
    EXPECT_EQ(hub->safe, 2);
}

TEST_F(UiKeysTest, TheBackKeyWinsOverConfirmWhichWinsOverOtherKeys) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int safe, next, other;
    };
    const Case cases[] = {
        {"escape and a letter", {KeyCode::Escape, KeyCode::A}, 1, 0, 0},
        {"escape and return", {KeyCode::Return, KeyCode::Escape}, 1, 0, 0},
        {"return and a letter", {KeyCode::Return, KeyCode::B}, 0, 1, 0},
        {"a letter", {KeyCode::Space}, 0, 0, 1},
    };
    TestScreen* rate = Push("Popup/RatePopup");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One popup serves all the cases, so its counters start from zero each time.
        rate->safe = rate->next = rate->other = 0;
        Tap(c.keys);
        EXPECT_EQ(std::make_tuple(rate->safe, rate->next, rate->other), std::make_tuple(c.safe, c.next, c.other));
        // Outlasts the lockout, or the next case's press would be dropped.
        StepSeconds(0.3f);
    }
}

TEST_F(UiKeysTest, KeysReachOnlyTheTopmostScreen) {
    TestScreen* hub = Push("Menu/HubMenu");
    TestScreen* rate = Push("Popup/RatePopup");
    // Backdrop is pushed after RatePopup but lies on a lower layer, so it must get nothing even
    // once TopBanner is gone: layer counts before push order.
    TestScreen* back = Push("Popup/Backdrop");
    TestScreen* top = Push("Popup/TopBanner");
    Tap({KeyCode::Escape});
    EXPECT_EQ(top->safe, 1);
    ASSERT_TRUE(CanvasManager::PopSelf(top));
    StepSeconds(0.3f);
    Tap({KeyCode::Escape});
    EXPECT_EQ(rate->safe, 1);
    EXPECT_EQ(Routed(hub) + Routed(back), 0);
}

TEST_F(UiKeysTest, NoKeyIsRoutedWhileTheOverlayShowsAndNoLockoutStarts) {
    TestScreen* hub = Push("Menu/HubMenu");
    CanvasManager::ShowSystemLoadingPopup(true);
    Tap({KeyCode::Escape});
    Tap({KeyCode::Return});
    EXPECT_EQ(Routed(hub), 0);
    CanvasManager::ShowSystemLoadingPopup(false);
    Tap({KeyCode::Escape});  // 2 frames after the dropped presses: no lockout was running
    EXPECT_EQ(hub->safe, 1);
}

TEST_F(UiKeysTest, NoKeyIsRoutedWithoutTheInputFocus) {
    TestScreen* hub = Push("Menu/HubMenu");
    Input::SetFocus(false);
    // Gives the focus change a frame of its own before the press.
    Step();
    Tap({KeyCode::Escape});
    EXPECT_EQ(Routed(hub), 0);
    Input::SetFocus(true);
    Step();
    Tap({KeyCode::Escape});
    EXPECT_EQ(hub->safe, 1);
}

TEST_F(UiKeysTest, TheLockoutStartsEvenWithNoScreenOpen) {
    Tap({KeyCode::Escape});
    TestScreen* hub = Push("Menu/HubMenu");
    Step();
    Tap({KeyCode::Escape});  // 2 frames later
    EXPECT_EQ(hub->safe, 0);
    StepSeconds(0.2f);
    Tap({KeyCode::Escape});
    EXPECT_EQ(hub->safe, 1);
}

TEST_F(UiKeysTest, ActiveTimeGoesToTheNewestMenuOnUnscaledTime) {
    TestScreen* hub = Push("Menu/HubMenu");
    // With scaled time frozen, any growth of MenuActiveTime must come from unscaled time.
    engine::Time::SetTimeScale(0.f);
    StepSeconds(1.f);
    EXPECT_NEAR(hub->MenuActiveTime, 1.f, 1e-3f);

    // A popup above does not stop the menu's clock; a newer menu takes it over.
    Push("Popup/RatePopup");
    StepSeconds(0.5f);
    EXPECT_NEAR(hub->MenuActiveTime, 1.5f, 1e-3f);
    TestScreen* battle = Push("Menu/BattleMenu");
    StepSeconds(0.5f);
    EXPECT_NEAR(hub->MenuActiveTime, 1.5f, 1e-3f);
    EXPECT_NEAR(battle->MenuActiveTime, 0.5f, 1e-3f);
    // Popups count nothing.
    TestScreen* win = Push("Popup/WinPopup");
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(win->MenuActiveTime, 0.f);
    // 0.5 s alone plus 0.2 s under WinPopup.
    EXPECT_NEAR(battle->MenuActiveTime, 0.7f, 1e-3f);
}

TEST_F(UiKeysTest, ATrackedMenuReportsItsActiveTimeWhenItCloses) {
    std::vector<std::pair<std::string, float>> reports;
    CanvasManager::TrackMenuActiveTime = [&](const std::string& id, float seconds) { reports.emplace_back(id, seconds); };
    TestScreen* battle = Push("Menu/BattleMenu");
    TestScreen* hub = Push("Menu/HubMenu");  // not tracked
    StepSeconds(0.5f);
    ASSERT_TRUE(CanvasManager::PopSelf(hub));
    StepSeconds(0.25f);
    ASSERT_TRUE(CanvasManager::PopSelf(battle));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Menu/BattleMenu");
    // Only 0.25 s, not 0.75 s: during the first 0.5 s HubMenu was the newer menu and took the
    // time.
    EXPECT_NEAR(reports[0].second, 0.25f, 1e-3f);

    // A tracked screen on another layer reports nothing; nor does anything with no hook set.
    RegisterScreen("Popup/TrackedPopup", {.trackMenu = true});
    ASSERT_TRUE(CanvasManager::PopSelf(Push("Popup/TrackedPopup")));
    EXPECT_EQ(reports.size(), 1u);
    CanvasManager::TrackMenuActiveTime = nullptr;
    EXPECT_TRUE(CanvasManager::PopSelf(Push("Menu/BattleMenu")));
}

}  // namespace
