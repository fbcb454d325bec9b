// Changing menu behind the scene-change overlay.
#include "combat/BattleManager.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/FighterAnimationInMergeMenu.h"
#include "tests/foundation/PopupsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>

using namespace popups;

namespace {

// Each test starts a change, steps the clock and looks at what is open at that moment: screens by
// identifier, their order through the journal, and the overlay by its alpha. The showcase handed
// to the shared instance shows whether the target was treated as the hub.
class GlobalInfoSceneChangeTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        RegisterScreen(GlobalInfo::UIChooseFighterMenu, {.layer = eUILayer::Menu});
        battle = BattleManager::I();
        // The flag is static and two of the tests set it, so it is lowered again before each one.
        BattleManager::inited = false;
        showcase = engine::GameObject::Create("Showcase");
        globalInfo->fighterAnimationMergeController = showcase->AddComponent<FighterAnimationInMergeMenu>();
        // Hidden at the start, so finding it active later means the scene change raised it.
        showcase->SetActive(false);
    }

    static TestScreen* Open(const std::string& identifier) {
        return dynamic_cast<TestScreen*>(CanvasManager::IsSpecificUIShown(identifier));
    }
    // Position of an entry in the screens' journal; -1 when absent.
    static int JournalAt(const std::string& entry) {
        const auto& j = Journal();
        auto it = std::find(j.begin(), j.end(), entry);
        return it == j.end() ? -1 : static_cast<int>(it - j.begin());
    }
    // Without an overlay this gives -1, which fails the checks for 1 and for above 0, so those
    // also prove that the overlay is open.
    static float OverlayAlpha() {
        ChangeScenePopup* overlay = ChangeScenePopup::OpenInstance();
        return overlay ? overlay->alphaGroup->alpha() : -1.f;
    }

    BattleManager* battle = nullptr;
    engine::GameObject* showcase = nullptr;
};

TEST_F(GlobalInfoSceneChangeTest, ToTheHubTheBattleGoesBehindTheOverlayAndTheShowcaseComesUp) {
    Push("Menu/BattleMenu");
    Push("Popup/WinPopup");
    Journal().clear();

    GlobalInfo::ChangeScence(GlobalInfo::UIChooseFighterMenu);
    ChangeScenePopup* overlay = ChangeScenePopup::OpenInstance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.f);

    // Nothing changes while the overlay comes up (0.3 s of game time).
    StepSeconds(0.25f);
    EXPECT_EQ(battle->unloadBattleCalls, 0);
    EXPECT_NE(Open("Menu/BattleMenu"), nullptr);

    // 0.25 + 0.07 = 0.32 s is just past the 0.3 s, so the swap has happened, yet the 0.05 s wait
    // before the fade-out has not ended and the overlay is still opaque.
    StepSeconds(0.07f);
    EXPECT_EQ(battle->unloadBattleCalls, 1);
    EXPECT_EQ(Open("Menu/BattleMenu"), nullptr);
    EXPECT_EQ(Open("Popup/WinPopup"), nullptr);
    TestScreen* hub = Open(GlobalInfo::UIChooseFighterMenu);
    ASSERT_NE(hub, nullptr);
    EXPECT_LT(JournalAt("BattleMenu pop"), JournalAt("ChooseFighterMenuNew init"));
    ASSERT_EQ(hub->lastParams.size(), 1u);
    // any_cast needs the exact stored type, so the overlay has to be passed as a Ref to the base
    // menu; a Ref to ChangeScenePopup would give null here.
    const auto* passed = std::any_cast<engine::Ref<KivFramework::UI::BaseUIMenu>>(&hub->lastParams[0]);
    ASSERT_NE(passed, nullptr);
    EXPECT_EQ(passed->get(), overlay);
    EXPECT_TRUE(showcase->activeSelf());
    // The hub needs no battle: the overlay starts its fade after 0.05 s regardless.
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.f);

    // At about 0.42 s the wait is over and the fade-out is under way.
    StepSeconds(0.1f);
    EXPECT_GT(OverlayAlpha(), 0.f);
    EXPECT_LT(OverlayAlpha(), 1.f);
    StepSeconds(0.2f);
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), nullptr);
    EXPECT_EQ(Open(GlobalInfo::UIChooseFighterMenu), hub);
    EXPECT_EQ(battle->unloadBattleCalls, 1);
}

TEST_F(GlobalInfoSceneChangeTest, ToAnotherMenuTheOverlayStaysUntilTheBattleIsReady) {
    Push(GlobalInfo::UIChooseFighterMenu);

    GlobalInfo::ChangeScence(GlobalInfo::UIBattleMenu);
    StepSeconds(0.35f);
    EXPECT_EQ(Open(GlobalInfo::UIChooseFighterMenu), nullptr);
    ASSERT_NE(Open(GlobalInfo::UIBattleMenu), nullptr);
    EXPECT_FALSE(showcase->activeSelf());

    // Much longer than the 0.05 s that was enough for the hub, so the overlay is held by the
    // battle flag and not by a timer.
    StepSeconds(3.f);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.f);

    BattleManager::inited = true;
    StepSeconds(0.3f);
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), nullptr);
    EXPECT_NE(Open(GlobalInfo::UIBattleMenu), nullptr);
}

TEST_F(GlobalInfoSceneChangeTest, TheChangeOutlivesTheMenuThatAskedForIt) {
    // A menu that asks for the change is closed by it; the steps run on the shared instance.
    TestScreen* battleMenu = Push("Menu/BattleMenu");
    ASSERT_NE(battleMenu, nullptr);
    BattleManager::inited = true;
    GlobalInfo::ChangeScence(GlobalInfo::UIBattleMenu);
    StepSeconds(1.f);
    EXPECT_EQ(battle->unloadBattleCalls, 1);
    EXPECT_EQ(battleMenu->inits, 2);  // closed and opened again from the cache
    EXPECT_EQ(ChangeScenePopup::OpenInstance(), nullptr);
}

}  // namespace
