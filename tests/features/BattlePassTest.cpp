/*
 * Follows battle pass rewards from a token balance to a granted reward. Opening the pass marks
 * which nodes can be claimed, and pressing a node hands its reward to an event reward popup. The
 * claim flag and the payment are saved only when that popup's own claim button is pressed, so most
 * tests check the data both before and after that press. The later tests open the reward popup
 * directly with records to check how it converts, merges and delays rewards. Saved data and pass
 * records come from the shared fixture.
 */
#include "features/BattlePassNewItem.h"
#include "features/BattlePassUnlockVipPopup.h"
#include "features/EventRewardPopup.h"
#include "features/EventSeasonNewPopup.h"
#include "features/NotifyEventSeason_New.h"
#include "engine/ui/Text.h"
#include "tests/features/LivePopupsFixture.h"

using namespace live;

class BattlePassTest : public LivePopupsTest {
protected:
    // Adds the difference to the present balance, so the pass opens with exactly this many tokens
    // whatever was there before. The balance is set first because the nodes are judged when the
    // pass opens.
    EventSeasonNewPopup* OpenPass(int tokens) {
        data->AddEventCurrency(tokens - data->GetEventCurrency(), "test");
        return Open<EventSeasonNewPopup>(EventSeasonNewPopup::kIdentifier);
    }
    // False means the button took no press, which is how the tests see that a node is closed for
    // claiming.
    static bool PressNode(EventSeasonNewPopup* pass, int node, bool vip) {
        return engine::ui::Press(vip ? pass->battlePassNewItems[node]->buttonVip.get()
                                     : pass->battlePassNewItems[node]->buttonFree.get());
    }
    // Null when the popup is not shown, since a dynamic_cast of null yields null.
    EventRewardPopup* RewardPopup() {
        return dynamic_cast<EventRewardPopup*>(CanvasManager::IsSpecificUIShown(EventRewardPopup::kIdentifier));
    }
};

TEST_F(BattlePassTest, ANodeIsReachedOnceTheTokensReachItsCumulativeCost) {
    // Costs 1, 2, 3, 4: cumulative 1, 3, 6, 10.
    const std::vector<int> costs{1, 2, 3, 4};
    // Current is the index of the last node reached, and 0 also when none is, so reached is needed
    // to tell 0 tokens from 1. Label is the number of the node being worked on, held at the last.
    // With 4 tokens, 3 are spent on two nodes and 1 of the next 3 is paid: label 3, fill 1/3. At
    // 25 everything stays at the end.
    const struct {
        int tokens;
        int current;
        int label;
        float fill;
        int reached;
    } cases[] = {{0, 0, 1, 0.f, 0},       {1, 0, 2, 0.f, 1},  {3, 1, 3, 0.f, 2}, {4, 1, 3, 1.f / 3.f, 2},
                 {10, 3, 4, 1.f, 4},      {25, 3, 4, 1.f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tokens);
        EXPECT_EQ(EventSeasonNewPopup::GetCurrentNode(costs, c.tokens), c.current);
        int label = 0;
        float fill = 0.f;
        EventSeasonNewPopup::ProgressOf(costs, c.tokens, label, fill);
        EXPECT_EQ(label, c.label);
        EXPECT_NEAR(fill, c.fill, 1e-6f);
        // The popup reads its costs from the fixture's records, which have to match the costs
        // above for the counts to agree.
        auto* pass = OpenPass(c.tokens);
        int reached = 0, claimable = 0;
        for (auto& node : pass->battlePassNewItems) {
            reached += node->IsReached(c.tokens);
            claimable += node->canClaimFree;
        }
        EXPECT_EQ(reached, c.reached);
        // The screen and the hub's badge agree.
        EXPECT_EQ(claimable, c.reached);
        EXPECT_EQ(NotifyEventSeason_New::IsDue(), c.reached > 0);
        pass->Pop();
    }
}

TEST_F(BattlePassTest, ANodeShowsItsShareOfTheSegment) {
    auto* pass = OpenPass(4);
    BattlePassNewItem* node2 = pass->battlePassNewItems[2].get();
    // Node 2 costs 3 and has one token towards it, so a third of its bar is filled. Node 1 is paid
    // in full.
    EXPECT_NEAR(node2->progressWidth, node2->widthMaxProgress / 3.f, 1e-3f);
    EXPECT_FLOAT_EQ(pass->battlePassNewItems[1]->progressWidth, pass->battlePassNewItems[1]->widthMaxProgress);
    // This is the number of the node in progress, not the 4 tokens held.
    EXPECT_EQ(pass->numberToken->text, "3");
}

TEST_F(BattlePassTest, AClaimIsSavedWhenTheEventRewardPopupGrantsIt) {
    auto* pass = OpenPass(1);
    ASSERT_TRUE(PressNode(pass, 0, false));
    EventRewardPopup* popup = RewardPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->reason, "battle pass");
    // Handed over, not granted: a kill now loses nothing and grants nothing.
    EXPECT_FALSE(data->IsClaimRewardFreeBattlePassNew(0));
    EXPECT_EQ(data->GetSoftCurrency(), 0);
    // The node's button is off as soon as its reward is handed over, though nothing is saved yet,
    // so one reward cannot open two popups.
    EXPECT_FALSE(PressNode(pass, 0, false));
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(popup, "ButtonClaim"));
    // The flag and the 10 cash appear with the same press.
    EXPECT_TRUE(data->IsClaimRewardFreeBattlePassNew(0));
    EXPECT_EQ(data->GetSoftCurrency(), 10);
    StepSeconds(1.f);
    // Opened again, the node is claimed and its button off.
    pass->Pop();
    pass = Open<EventSeasonNewPopup>(EventSeasonNewPopup::kIdentifier);
    EXPECT_FALSE(pass->battlePassNewItems[0]->canClaimFree);
    EXPECT_FALSE(PressNode(pass, 0, false));
    EXPECT_EQ(data->GetSoftCurrency(), 10);
}

TEST_F(BattlePassTest, AnInterruptedClaimCanBeMadeAgain) {
    auto* pass = OpenPass(1);
    ASSERT_TRUE(PressNode(pass, 0, false));
    ASSERT_NE(RewardPopup(), nullptr);
    // The popup closes without its grant (a scene change closes every screen): nothing was saved.
    RewardPopup()->Pop();
    pass->Pop();
    EXPECT_FALSE(data->IsClaimRewardFreeBattlePassNew(0));
    EXPECT_EQ(data->GetSoftCurrency(), 0);
    pass = Open<EventSeasonNewPopup>(EventSeasonNewPopup::kIdentifier);
    // The reopened pass judges the node by the saved flag, which was never set, so the reward can
    // be claimed again.
    EXPECT_TRUE(pass->battlePassNewItems[0]->canClaimFree);
    ASSERT_TRUE(PressNode(pass, 0, false));
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(RewardPopup(), "ButtonClaim"));
    // 10 and not 20: the interrupted attempt paid nothing.
    EXPECT_EQ(data->GetSoftCurrency(), 10);
}

TEST_F(BattlePassTest, ClaimAllHandsEveryClaimableRewardToOnePopup) {
    // Has to come before the pass opens, or the VIP rewards would not be counted as claimable.
    data->SetHasUseVipBattlePassNew(true);
    // A baseline, so that the check below does not depend on the boosters held at the start.
    const int hp = data->GetBoosterNum(BoosterType::HP);
    auto* pass = OpenPass(3);  // nodes 0 and 1, free and VIP: 4 rewards
    EXPECT_EQ(pass->numberRewardCanClaim, 4);
    ASSERT_TRUE(Press(pass, "buttonClaimAll"));
    EventRewardPopup* popup = RewardPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->mRewardList.size(), 4u);
    // Four rewards merge into two entries. Cash is 10 from node 0 and 20 from node 1.
    ASSERT_EQ(popup->mCombineList.size(), 2u);  // 30 cash, 2 HP boosters
    // The button is hidden while the rewards wait in the popup, so they cannot be handed over
    // twice.
    EXPECT_FALSE(engine::ui::FindButton(pass->gameObject(), "buttonClaimAll")->gameObject()->activeSelf());
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(popup, "ButtonClaim"));
    EXPECT_EQ(data->GetSoftCurrency(), 30);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::HP), hp + 2);
    for (int n : {0, 1}) {
        // A single claim saves the flags of all four rewards, on both tracks.
        EXPECT_TRUE(data->IsClaimRewardFreeBattlePassNew(n));
        EXPECT_TRUE(data->IsClaimRewardVipBattlePassNew(n));
    }
}

TEST_F(BattlePassTest, TheVipPassOpensAtItsAdvertPrice) {
    auto* pass = OpenPass(1);
    // Not owned: a reached VIP reward opens the offer; an unreached one explains.
    ASSERT_TRUE(PressNode(pass, 1, true));
    EXPECT_TRUE(pass->rectNotificationVip->gameObject()->activeSelf());
    ASSERT_TRUE(PressNode(pass, 0, true));
    auto* offer = dynamic_cast<BattlePassUnlockVipPopup*>(CanvasManager::IsSpecificUIShown(BattlePassUnlockVipPopup::kIdentifier));
    ASSERT_NE(offer, nullptr);
    // Stops one advert short of the price of 15, to show that the pass is not opened early.
    for (int i = 1; i <= 14; ++i) ASSERT_TRUE(Press(offer, "buttonUnlockByAds"));
    EXPECT_EQ(*offer->paraLocalizeAdsAmount->GetParameterValue("number"), "(14/15)");
    EXPECT_FALSE(data->HasUseVipBattlePassNew());
    ASSERT_TRUE(Press(offer, "buttonUnlockByAds"));
    EXPECT_TRUE(data->HasUseVipBattlePassNew());
    EXPECT_FALSE(offer->gameObject()->activeInHierarchy());
    // The open pass is refreshed by the unlock; it was not closed and opened again.
    EXPECT_TRUE(pass->battlePassNewItems[0]->canClaimVip);
    // More adverts count nothing.
    pass->ShowAdsUnlockVip();
    EXPECT_EQ(data->NumberAdsUnlockVip(), 15);
}

TEST_F(BattlePassTest, AHeroTheFighterAlreadyOwnsIsOfferedAsCash) {
    // Here pass is the fixture's record table, which is why the popup below is called bp. For a
    // CHARACTER reward the amount names the fighter, so 3 is the one unlocked below. The records
    // must be changed before the pass opens.
    pass.records[0].rewardTypeVip = RewardType::CHARACTER;
    pass.records[0].amountRewardVip = 3;
    data->UnlockFighter(3, 0, "test", false);
    data->SetHasUseVipBattlePassNew(true);
    auto* bp = OpenPass(1);
    // The swap to 500 cash is made when the pass opens, so the node already shows what will be
    // paid.
    EXPECT_EQ(bp->battlePassNewItems[0]->rewardDataVip, RewardData(RewardType::ZENIE, 500));
    ASSERT_TRUE(PressNode(bp, 0, true));
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(RewardPopup(), "ButtonClaim"));
    EXPECT_EQ(data->GetSoftCurrency(), 500);
}

// ---- The event reward popup ----

TEST_F(BattlePassTest, TheEventRewardPopupTurnsBoxesToCashAndMergesByKind) {
    const auto records = std::vector<DataForSetRewardInEventRewardPopup>{
        {0, RewardData(RewardType::ZENIE, 100), "", EventGroupType::Candy},
        {1, RewardData(RewardType::ZENIE, 50), "", EventGroupType::Candy},
        {2, RewardData(RewardType::SILVERBOX, 0), "", EventGroupType::Candy},
        {3, RewardData(RewardType::CHARACTER, 1), "Fighter1_0", EventGroupType::Candy},
        {4, RewardData(RewardType::CHARACTER, 2), "Fighter2_0", EventGroupType::Candy}};
    auto* popup = Open<EventRewardPopup>(EventRewardPopup::kIdentifier, {records});
    // Cash and the box become one entry, while the two fighters stay apart because they are
    // different rewards.
    ASSERT_EQ(popup->mCombineList.size(), 3u);
    const int cash = popup->mCombineList[0].GetAmount();
    // 100 + 50 is 150, and the box adds 25, 30 or 35. Its amount is not fixed, so later checks use
    // the value read here.
    EXPECT_TRUE(cash == 175 || cash == 180 || cash == 185) << cash;
    EXPECT_EQ(popup->mCellList.size(), 3u);
    EXPECT_EQ(popup->reason, "noel");
    // Fewer cells are set further apart.
    EXPECT_FLOAT_EQ(EventRewardPopup::Spacing(8), 20.f);
    EXPECT_FLOAT_EQ(EventRewardPopup::Spacing(1), 90.f);
    // The records handed in keep their box.
    EXPECT_EQ(records[2].rewardData.type, RewardType::SILVERBOX);
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(popup, "ButtonClaim"));
    EXPECT_EQ(data->GetSoftCurrency(), cash);
    EXPECT_TRUE(data->IsUnlockedFighter(1));
    // Both fighters are unlocked by the same claim that paid the cash.
    EXPECT_TRUE(data->IsUnlockedFighter(2));
    // Granted once: the popup is fading out and takes no second claim.
    EXPECT_FALSE(popup->HandleReward());
    EXPECT_EQ(data->GetSoftCurrency(), cash);
}

TEST_F(BattlePassTest, ABoxPopupTakesNoClaimBeforeItsContentShows) {
    DataForSetRewardInEventRewardPopup gold(0, RewardData(RewardType::GOLDBOX, 0), "", EventGroupType::Candy);
    // The second argument delays the box's content by one second; the 1.2 seconds stepped below
    // pass it.
    auto* popup = Open<EventRewardPopup>(EventRewardPopup::kIdentifier, {gold, 1.f});
    // Quick presses during the delay grant nothing (and lose nothing).
    EXPECT_FALSE(Press(popup, "ButtonClaim"));
    popup->Continue();
    popup->Continue();
    EXPECT_FALSE(popup->HasGranted());
    StepSeconds(1.2f);
    EXPECT_EQ(popup->playedAnimation, EventRewardPopup::kAnimBox);
    ASSERT_EQ(popup->mCombineList.size(), 1u);
    const int cash = popup->mCombineList[0].GetAmount();
    // A gold box turns into 40, 45 or 50 cash, so the payment is compared with the amount shown.
    EXPECT_TRUE(cash == 40 || cash == 45 || cash == 50) << cash;
    StepSeconds(0.3f);
    ASSERT_TRUE(Press(popup, "ButtonClaim"));
    EXPECT_EQ(data->GetSoftCurrency(), cash);
}

TEST_F(BattlePassTest, ABattlePassClaimAlsoMarksTheSeasonFlagOfItsNode) {
    // Ten tokens are the cumulative cost of the last node, index 3.
    auto* bp = OpenPass(10);
    ASSERT_TRUE(PressNode(bp, 3, false));
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(RewardPopup(), "ButtonClaim"));
    EXPECT_EQ(data->GetSoftCurrency(), 40);
    // Marking index 3 leaves a list of four flags, with the nodes that were not claimed still
    // false.
    ASSERT_EQ(data->EventSeasonCandyReward().size(), 4u);
    EXPECT_TRUE(data->GetEventSeasonReward(EventGroupType::Candy, 3));
    EXPECT_FALSE(data->GetEventSeasonReward(EventGroupType::Candy, 2));
}
