// The hub's entry chain: its popups in order, each waited for until it closes, the ones the game
// does not provide skipped, and the first visit's hand tutorial.
#include "HubFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "features/DailyRewardManager.h"
#include "foundation/InputBlocker.h"

namespace {

using namespace hub;

std::vector<std::string> ChainPushes() {
    std::vector<std::string> out;
    for (const std::string& c : boot::Calls())
        if (c.rfind("Popup/", 0) == 0) out.push_back(c);
    return out;
}

TEST_F(HubTest, TheEntryChainWaitsForEachPopupInItsOrder) {
    for (const char* id : {"Popup/DailyRewardPopup", "Popup/DailyRewardPopupNew", "Popup/EventSeasonPopup_New",
                           "Popup/TutorialBattlePassPopup", "Popup/RatePopup"})
        RegisterChainPopup(id);
    // A second visit at progress 14: the daily reward is due, the battle-pass help (level 15) and
    // the second rate request too.
    ChooseFighterMenu_Merge* hub = HubAt(0);
    ASSERT_NE(hub, nullptr);
    boot::Calls().clear();
    boot::Data().SetStoryModeProgress(14);
    DailyRewardManager::I()->SetCanClaimDailyReward(true);
    Revisit();

    std::vector<std::string> seen;
    // Each popup is closed by its button once it is on top; the next opens only after that.
    ASSERT_TRUE(UiDriver::RunUntil(
        [&] {
            BaseUIMenu* top = UiDriver::TopScreen();
            if (top && top->UIIdentifier.rfind("Popup/", 0) == 0) {
                if (seen.empty() || seen.back() != top->UIIdentifier) seen.push_back(top->UIIdentifier);
                UiDriver::Press(top, "ButtonClose");
            }
            ChooseFighterMenu_Merge* h = TheHub();
            return h && !h->isChainRunning && UiDriver::TopScreen() == h;
        },
        20.f));
    const std::string daily = ChainPushes().empty() ? "" : ChainPushes().front();
    EXPECT_TRUE(daily == "Popup/DailyRewardPopup" || daily == "Popup/DailyRewardPopupNew") << daily;
    const std::vector<std::string> expected = {daily, "Popup/EventSeasonPopup_New", "Popup/TutorialBattlePassPopup",
                                               "Popup/RatePopup"};
    EXPECT_EQ(ChainPushes(), expected);
    // The help opens on top of the season popup; the chain waits for the season popup.
    EXPECT_EQ(seen, (std::vector<std::string>{daily, "Popup/TutorialBattlePassPopup", "Popup/EventSeasonPopup_New",
                                              "Popup/RatePopup"}));
    EXPECT_TRUE(boot::Data().HasShowTutorialBattlePass());
    EXPECT_FALSE(boot::Data().IsShowRatePopup());

    // The daily popup opens once per process; the help once for good.
    boot::Calls().clear();
    Revisit();
    ASSERT_NE(WaitForHub(), nullptr);
    EXPECT_TRUE(ChainPushes().empty()) << ChainPushes().front();
}

TEST_F(HubTest, AtProgressFourTheDailyRewardWaits) {
    RegisterChainPopup("Popup/DailyRewardPopup");
    RegisterChainPopup("Popup/DailyRewardPopupNew");
    ChooseFighterMenu_Merge* hub = HubAt(4);
    ASSERT_NE(hub, nullptr);
    DailyRewardManager::I()->SetCanClaimDailyReward(true);
    boot::Calls().clear();
    Revisit();
    hub = WaitForHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(ChainPushes().empty());
    EXPECT_FALSE(hub->ButtonDailyReward->gameObject()->activeSelf());
}

TEST_F(HubTest, TheFirstVisitTeachesTwoCardsAndMerge) {
    Boot();
    ChooseFighterMenu_Merge* hub = WaitForHub();
    ASSERT_NE(hub, nullptr);
    // The chain skipped every popup the game does not provide, and the hand tutorial started.
    EXPECT_TRUE(boot::Data().HasShowTutorialMainMenuMerge());
    ASSERT_TRUE(UiDriver::RunUntil([hub] { return hub->tutorialObject->activeSelf(); }, 1.f));
    EXPECT_TRUE(hub->tutorialBackground->gameObject()->activeSelf());

    // Only the card the hand points at takes a press; its un-choose is ignored meanwhile.
    ASSERT_TRUE(UiDriver::RunUntil([hub] { return UiDriver::CanPress(hub, Card(0)); }, 2.f));
    EXPECT_FALSE(UiDriver::CanPress(hub, Card(1)));
    ASSERT_TRUE(UiDriver::Press(hub, Card(0)));
    EXPECT_EQ(hub->indexItemA, 0);
    ASSERT_TRUE(UiDriver::RunUntil([hub] { return UiDriver::CanPress(hub, Card(1)); }, 2.f));
    // A tap on the chosen card while the hand shows is ignored by the hub, and the card agrees.
    hub->FindItemByIndexItem(0)->OnClickItem();
    EXPECT_TRUE(hub->FindItemByIndexItem(0)->chooseCharacter);
    EXPECT_EQ(hub->indexItemA, 0);
    EXPECT_FALSE(UiDriver::CanPress(hub, Card(2)));
    ASSERT_TRUE(UiDriver::Press(hub, Card(1)));
    EXPECT_EQ(hub->indexItemB, 1);
    // Then the merge button, under the dimming, once its intro is over.
    ASSERT_TRUE(UiDriver::RunUntil([hub] { return hub->buttonMerge->gameObject()->activeSelf(); }, 1.f));
    UiDriver::Advance(ChooseFighterMenu_Merge::kMergeButtonIntro);
    ASSERT_TRUE(UiDriver::RunUntil([hub] { return UiDriver::CanPress(hub, "buttonMerge"); }, 2.f));
    ASSERT_TRUE(UiDriver::Press(hub, "buttonMerge"));
    // The merge screen is not there: the hub closes and the tutorial ends with it.
    ASSERT_TRUE(UiDriver::RunUntil([this] { return !TheHub(); }, 1.f));
    UiDriver::Advance(0.1f);
    EXPECT_FALSE(hub->tutorialBackground->gameObject()->activeSelf());
    EXPECT_TRUE(KivFramework::UI::InputBlocker::Active().empty());
}

TEST_F(HubTest, AVisitLeftTransparentIsShownAgain) {
    ChooseFighterMenu_Merge* hub = HubAt(2);
    ASSERT_NE(hub, nullptr);
    hub->SetCanvasAlpha(0.f);
    GlobalInfo::IsSkipChooseFighterMenu = true;
    Revisit();
    hub = WaitForHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(GlobalInfo::IsSkipChooseFighterMenu);
    EXPECT_EQ(hub->Holder->alpha(), 1.f);
    EXPECT_TRUE(hub->Holder->interactable);
    EXPECT_TRUE(UiDriver::CanPress(hub, Card(0)));
}

}  // namespace
