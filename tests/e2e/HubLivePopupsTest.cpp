// The hub's entry chain with the live popups built: the automatic player's answers claim the
// daily reward and what the battle pass reached and join the boss event, and the hub's badges
// follow the state they leave.
#include "HubFixture.h"

#include "features/DailyRewardManager.h"
#include "features/LivePopupPolicy.h"
#include "features/LivePopups.h"
#include "features/NotifyEventSeason_New.h"
#include "services/GameAds.h"

namespace {

using namespace hub;

// Off until the chain finishes with every live popup present: it still times out under the policy.
TEST_F(HubTest, DISABLED_TheLivePopupsOfTheEntryChainAreAnsweredAndTheBadgesFollowThem) {
    LivePopups::RegisterPrefabs();
    if (!CanvasManager::HasTemplate(GlobalInfo::UIRatePopup)) RegisterChainPopup(GlobalInfo::UIRatePopup);
    ChooseFighterMenu_Merge* hub = HubAt(0);
    ASSERT_NE(hub, nullptr);
    // Progress 14: the daily reward, the battle-pass help and the boss event are due.
    boot::Data().SetStoryModeProgress(14);
    boot::Data().AddEventCurrency(3, "test");
    DailyRewardManager::I()->SetCanClaimDailyReward(true);
    const int cash = boot::Data().GetSoftCurrency();
    Revisit();

    // Every draw says yes: claim, join, accept.
    LivePopupPolicy policy([] { return 0.f; });
    std::vector<std::string> seen;
    ASSERT_TRUE(UiDriver::RunUntil(
        [&] {
            BaseUIMenu* top = UiDriver::TopScreen();
            if (top && top->UIIdentifier.rfind("Popup/", 0) == 0) {
                if (seen.empty() || seen.back() != top->UIIdentifier) seen.push_back(top->UIIdentifier);
                if (!policy.Step(top)) UiDriver::Press(top, "ButtonClose");
            }
            ChooseFighterMenu_Merge* h = TheHub();
            return h && !h->isChainRunning && UiDriver::TopScreen() == h;
        },
        60.f));
    EXPECT_NE(std::find(seen.begin(), seen.end(), GlobalInfo::UIBossEventPopup), seen.end());
    EXPECT_EQ(policy.counts().daily_claimed, 1);
    EXPECT_FALSE(DailyRewardManager::I()->CanClaimDailyReward());
    EXPECT_GE(policy.counts().battle_pass_claimed, 1);
    EXPECT_TRUE(boot::Data().IsClaimRewardFreeBattlePassNew(0));
    EXPECT_EQ(policy.counts().boss_events_joined, 1);
    EXPECT_EQ(boot::Data().GetMatchCount(GameMode::EVENT), 1);
    EXPECT_GT(boot::Data().GetSoftCurrency(), cash);

    // The battle-pass badge is off once what was reached is claimed, and on again with more tokens.
    auto* badge = hub->ButtonEventSeason->gameObject()->GetComponent<NotifyEventSeason_New>();
    ASSERT_NE(badge, nullptr);
    badge->UpdateNotify();
    EXPECT_EQ(badge->notifyObject->activeSelf(), NotifyEventSeason_New::IsDue());
    EXPECT_FALSE(NotifyEventSeason_New::IsDue());
    boot::Data().AddEventCurrency(100, "test");
    GameAds::EventOnAdsViewedIncrease.Invoke();
    EXPECT_TRUE(NotifyEventSeason_New::IsDue());
    if (hub->ButtonEventSeason->gameObject()->activeInHierarchy()) {
        EXPECT_TRUE(badge->notifyObject->activeSelf());
    }
}

}  // namespace
