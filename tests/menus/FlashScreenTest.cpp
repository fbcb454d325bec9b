#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Press.h"
#include "menus/FlashScreen.h"
#include "tests/foundation/CanvasManagerTestKit.h"

#include <gtest/gtest.h>

using namespace uistack;
using engine::Input;
using engine::KeyCode;

namespace {

class FlashScreenTest : public UiStackTest {
protected:
    void SetUp() override {
        UiStackTest::SetUp();
        FlashScreen::RegisterPrefab();
    }
    // Start-up: the stack opens with the loading screen.
    FlashScreen* Boot() { return dynamic_cast<FlashScreen*>(CanvasManager::Init("UI/", FlashScreen::kIdentifier)); }
};

TEST_F(FlashScreenTest, TheDeveloperAreaAndTheCloseButtonNeverExistInPlay) {
    FlashScreen* flash = Boot();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->UIIdentifier, "Menu/FlashScreen");
    // Unreachable at once, gone by the end of the frame.
    ASSERT_TRUE(flash->AreaCheat);
    EXPECT_FALSE(flash->AreaCheat->activeSelf());
    EXPECT_FALSE(flash->ButtonClose->gameObject()->activeSelf());
    EXPECT_FALSE(engine::ui::CanPress(flash->ButtonConfigNoThanks.get()));
    Step();
    EXPECT_FALSE(flash->AreaCheat);
    EXPECT_FALSE(flash->ButtonClose);
    EXPECT_FALSE(flash->ButtonConfigAdsInterStep);
    EXPECT_FALSE(flash->TextConfigVibration);
    EXPECT_EQ(flash->gameObject()->FindDeep("AreaCheat"), nullptr);
    EXPECT_EQ(flash->gameObject()->FindDeep("ButtonClose"), nullptr);
    // The looks stay.
    EXPECT_TRUE(flash->normalObject);
    EXPECT_TRUE(flash->noelObject);
}

TEST_F(FlashScreenTest, UpdateUIShowsOneOfTheTwoLooks) {
    FlashScreen* flash = Boot();
    ASSERT_NE(flash, nullptr);
    // Before start-up chooses (and with the Christmas switch off, its normal state): normal.
    EXPECT_TRUE(flash->normalObject->activeSelf());
    EXPECT_FALSE(flash->noelObject->activeSelf());
    struct Case {
        bool noel;
        bool normalShown;
        bool noelShown;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, true, false}, Case{true, false, true}}) {
        flash->UpdateUI(c.noel);
        EXPECT_EQ(flash->normalObject->activeSelf(), c.normalShown) << c.noel;
        EXPECT_EQ(flash->noelObject->activeSelf(), c.noelShown) << c.noel;
    }
}

TEST_F(FlashScreenTest, ItCoversTheHubBuiltUnderItUntilTheHubPopsIt) {
    FlashScreen* flash = Boot();
    flash->UpdateUI(false);
    Step();
    // The hub is pushed with the loading screen as its first init value.
    TestScreen* hub = Push("Menu/HubMenu", {static_cast<BaseUIMenu*>(flash)});
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(KivFramework::UI::GetParamOr<BaseUIMenu*>(hub->lastParams, 0, nullptr), flash);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(FlashScreen::kIdentifier), flash);  // a menu push leaves it

    engine::Button* hubButton = engine::ui::FindButton(hub->gameObject(), "Button");
    EXPECT_FALSE(engine::ui::CanPress(hubButton));
    Input::TapKey(KeyCode::Escape);
    Steps(2);
    EXPECT_EQ(hub->safe, 0);

    // The hub waits until the screen is no longer shown; popping is the only way it ends.
    int frames = 0;
    const bool gone = RunUntil([&] {
        if (++frames == 2) CanvasManager::PopSelf(flash);
        return !flash->gameObject()->activeInHierarchy();
    }, 1.f);
    EXPECT_TRUE(gone);
    EXPECT_EQ(CanvasManager::IsSpecificUIShown(FlashScreen::kIdentifier), nullptr);
    EXPECT_TRUE(engine::ui::Press(hubButton));
    StepSeconds(0.2f);
    Input::TapKey(KeyCode::Escape);
    Steps(2);
    EXPECT_EQ(hub->safe, 1);
}

}  // namespace
