// Remove-ads offers, packs and cash offers, the heroes-pack popup and purchase counts.
#include "tests/state/GameDataFixture.h"

// Takes two offers from counted adverts through to expiry. Progress reads as (adverts counted,
// adverts needed), so (2, 3) means one more is missing. The blocks build on each other: the second
// offer has to be activated while the first is still active, or there would be no queue to check.
TEST_F(GameDataTest, RemoveAdsOffersQueueAndLastFiveBattlesEach) {
    Fresh();
    auto progress = [&](const char* name) { return data->GetRemoveAdsOfferProgress(name); };
    data->SetRemoveAdsOfferProrgess("RemoveAdsOffer1");
    data->SetRemoveAdsOfferProrgess("RemoveAdsOffer1");
    EXPECT_EQ(progress("RemoveAdsOffer1"), engine::Vector2(2.f, 3.f));
    EXPECT_FALSE(data->IsRemoveAdsOfferActive("RemoveAdsOffer1"));
    data->SetRemoveAdsOfferProrgess("RemoveAdsOffer1");
    // The third advert reaches the total, so the offer turns active, its counter returns to 0, and
    // it gets queue position 0 with 5 battles. This pointer is read again after many later calls,
    // so the test also relies on the entry staying at the same address.
    const auto* first = data->GetRemoveAdsOffer("RemoveAdsOffer1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsActive);
    EXPECT_EQ(first->Priority, 0);
    EXPECT_EQ(first->NumLeftToDeactive, 5);
    EXPECT_EQ(first->CurNumToActive, 0);
    EXPECT_FALSE(data->IsBuyRemoveAdsOffer2());
    // Another advert while active changes nothing.
    data->SetDataChanged(false);
    data->SetRemoveAdsOfferProrgess("RemoveAdsOffer1");
    EXPECT_EQ(progress("RemoveAdsOffer1"), engine::Vector2(0.f, 3.f));
    // The flag was cleared just before the call, so false here shows that the ignored advert does
    // not even mark the record for saving.
    EXPECT_FALSE(data->DataChanged());

    // Five adverts are enough for this offer. It queues at priority 1 behind the active first one,
    // and its activation also turns on IsBuyRemoveAdsOffer2, which was still false after the first
    // offer became active.
    for (int i = 0; i < 5; ++i) data->SetRemoveAdsOfferProrgess("RemoveAdsOffer2");
    const auto* second = data->GetRemoveAdsOffer("RemoveAdsOffer2");
    EXPECT_TRUE(second->IsActive);
    EXPECT_EQ(second->Priority, 1);
    EXPECT_TRUE(data->IsBuyRemoveAdsOffer2());

    // The flag is static and stays raised once set, so it is cleared before each battle. Without
    // that, the first pass would hide a failure in battles 2 to 5.
    for (int battle = 1; battle <= 5; ++battle) {
        GameData::HasUseRemoveAdsOffer = false;
        data->UseRemoveAdsOffer();
        EXPECT_TRUE(GameData::HasUseRemoveAdsOffer);
    }
    // Five uses take the first offer from 5 to 0. It leaves the queue with priority -1 and the
    // second moves up from 1 to 0, still with all 5 battles, because only the front offer is
    // spent.
    EXPECT_FALSE(first->IsActive);
    EXPECT_EQ(first->Priority, -1);
    EXPECT_EQ(second->Priority, 0);
    EXPECT_EQ(second->NumLeftToDeactive, 5);
    for (int battle = 1; battle <= 5; ++battle) data->UseRemoveAdsOffer();
    EXPECT_FALSE(second->IsActive);

    // With no active offer no pass is given.
    GameData::HasUseRemoveAdsOffer = false;
    data->UseRemoveAdsOffer();
    EXPECT_FALSE(GameData::HasUseRemoveAdsOffer);
    // An unknown name reads as zero progress and as inactive, but the lookup itself returns null,
    // so its callers must check the pointer.
    EXPECT_EQ(progress("NoSuchOffer"), engine::Vector2(0.f, 0.f));
    EXPECT_FALSE(data->IsRemoveAdsOfferActive("NoSuchOffer"));
    EXPECT_EQ(data->GetRemoveAdsOffer("NoSuchOffer"), nullptr);
}

TEST_F(GameDataTest, ADamagedActiveOfferWithoutBattlesStillEnds) {
    // This offer is active with 0 battles left. A countdown that subtracts first and then looks
    // for exactly 0 would go to -1 and keep the offer active; a single use must end it.
    LoadMembers(R"("RemoveAdsProgress":[{"OfferName":"RemoveAdsOffer1","TotalNumToActive":3,"IsActive":true,
                   "Priority":0,"NumLeftToDeactive":0}])");
    data->UseRemoveAdsOffer();
    EXPECT_FALSE(data->IsRemoveAdsOfferActive("RemoveAdsOffer1"));
}

TEST_F(GameDataTest, PackListsAreIndexedAndCheckedAgainstTheirSizes) {
    Fresh();
    EXPECT_FALSE(data->IsActiveAllPack());
    for (int i = 0; i < 5; ++i) data->ActivePack(i);
    EXPECT_TRUE(data->IsActiveAllPack());
    // These writes mostly use the last valid index of each list: 4 for packs, 3 for daily packs, 2
    // for cash offers and 1 for merge packs. A list that is one entry short would fail here.
    data->SetProgressAdsPack(4, 3);
    data->SetIndexPackCurrent(4);
    data->ActiveDailyPack(3);
    data->SetProgressAdsDailyPack(3, 2);
    data->SetProgressAdsCashOffer(2, 6);
    data->SetHasFirstClaimCashPack(2, true);
    data->AddAmountSpendToUsePackMerge(1);
    data->AddAmountSpendToUsePackMerge(1);
    EXPECT_EQ(data->GetProgressAdsPack(4), 3);
    EXPECT_EQ(data->IndexPackCurrent(), 4);
    EXPECT_TRUE(data->IsActiveDailyPack(3));
    EXPECT_EQ(data->GetProgressAdsDailyPack(3), 2);
    EXPECT_EQ(data->GetProgressAdsCashOffer(2), 6);
    EXPECT_TRUE(data->GetHasFirstClaimCashPack(2));
    EXPECT_EQ(data->GetAmountSpendToUsePackMerge(1), 2);
    // Add counts up by one for each call, giving 2 above, while Set replaces the total.
    data->SetAmountSpendToUsePackMerge(1, 9);
    EXPECT_EQ(data->GetAmountSpendToUsePackMerge(1), 9);

    // The writes go one past the end of their lists. They are dropped without marking the record
    // as changed, and reads outside the range, -1 included, give false or 0.
    data->SetDataChanged(false);
    data->ActivePack(5);
    data->ActiveDailyPack(4);
    data->SetProgressAdsCashOffer(3, 1);
    data->AddAmountSpendToUsePackMerge(2);
    EXPECT_FALSE(data->IsActivePack(5));
    EXPECT_FALSE(data->IsActiveDailyPack(-1));
    EXPECT_EQ(data->GetProgressAdsCashOffer(3), 0);
    EXPECT_EQ(data->GetAmountSpendToUsePackMerge(2), 0);
    EXPECT_FALSE(data->DataChanged());
}

TEST_F(GameDataTest, TheHeroesPackPopupIsDueFromSixEveryFiveLevels) {
    struct Case {
        int progress;
        bool due, free;
    };
    // The popup is due at 6 and then every 5 levels: 11 - 6 = 5 is due, 8 - 6 = 2 is not. Only the
    // one at 6 is free.
    for (const Case c : {Case{5, false, false}, Case{6, true, true}, Case{8, false, false}, Case{11, true, false},
                         Case{16, true, false}}) {
        SCOPED_TRACE(c.progress);
        Fresh();
        data->SetStoryModeProgress(c.progress);
        // The out parameter starts as the opposite of the expected value, so a call that forgets
        // to write it fails.
        bool free = !c.free;
        EXPECT_EQ(data->IsShowHeroesPackPopup(free), c.due);
        EXPECT_EQ(free, c.free);
        // Marks the popup as shown for the current progress, so asking again at the same level
        // gives false.
        data->SetHeroesPackProgress();
        EXPECT_FALSE(data->IsShowHeroesPackPopup(free));
    }
}

TEST_F(GameDataTest, PurchasesAndTheUltimateFusionPackAreCounted) {
    Fresh();
    EXPECT_EQ(data->GetPurchaseTime("pack_a"), 0);
    data->PurchasePackage("pack_a");
    data->PurchasePackage("pack_a");
    data->PurchasePackage("pack_b");
    EXPECT_EQ(data->GetPurchaseTime("pack_a"), 2);
    EXPECT_EQ(data->GetPurchaseTime("pack_b"), 1);
    // The two dates get different numbers, 12 and 13, so that accessors sharing one field would be
    // noticed.
    data->SetDateStartSetShowUltimateFusionPack(12);
    data->SetDateFirstShowUltimateFusionPack(13);
    data->SetHasUnlockAllFighterFusion(true);
    data->SetNumberAdsUnlockUltimateFusionPack(3);
    EXPECT_EQ(data->DateStartSetShowUltimateFusionPack(), 12);
    EXPECT_EQ(data->DateFirstShowUltimateFusionPack(), 13);
    EXPECT_TRUE(data->HasUnlockAllFighterFusion());
    EXPECT_EQ(data->NumberAdsUnlockUltimateFusionPack(), 3);
}

TEST_F(GameDataTest, TheSecondOfferEndTimeIsTheEarliestDateAndSubtractsSafely) {
    // The remove-ads popup counts down to it; it must read as long past, not wrap to the future.
    EXPECT_EQ(GameData::FormatDateText(GameData::RemoveAdsOfferTime), "01/01/0001 00:00:00");
    // The gap is over 2000 years, more than 17 million hours. A 64-bit count of nanoseconds holds
    // only about 292 years, so the subtraction needs a coarser unit to stay positive.
    const KivFramework::DateTime now = KivFramework::Utility::GetCurrentTime();
    EXPECT_GT(now - GameData::RemoveAdsOfferTime, std::chrono::hours(24 * 365 * 2000));
}
