/*
 * Presses the buttons of a five-record reward chain and checks the number stored for each record.
 * A stored -1 means locked, -2 is the first record waiting, -3 is a free record already taken, and
 * 0 or more is progress: adverts watched or cash paid. Taking one record opens the next, so the
 * tests either play the chain from the start or write these numbers first and open the popup
 * afterwards.
 */
#include "features/ChristmasEndlessItem.h"
#include "features/EventChristmasEndlessPopup.h"
#include "features/NotEnoughCashPopup.h"
#include "tests/features/LivePopupsFixture.h"

using namespace live;

class ChristmasChainTest : public LivePopupsTest {
protected:
    void SetUp() override {
        LivePopupsTest::SetUp();
        SetNow(At(2026, 12, 20));
        LiveHubHooks::hideButtonEventNoel = [this] { ++buttonHidden; };
    }
    EventChristmasEndlessPopup* OpenChain() {
        return Open<EventChristmasEndlessPopup>(EventChristmasEndlessPopup::kIdentifier);
    }
    // False means either that the popup has no item for the record or that its button refused the
    // press. True only says the press was accepted, not that anything was bought.
    bool Take(EventChristmasEndlessPopup* chain, int record) {
        ChristmasEndlessItem* item = chain->ItemOf(record);
        return item && engine::ui::Press(item->buttonUse.get());
    }
    int V(int record) const { return data->GetSpendChritmasEndless(record); }
    int buttonHidden = 0;
};

TEST_F(ChristmasChainTest, TheChainIsTakenInOrderAndEachPriceIsKept) {
    auto* chain = OpenChain();
    EXPECT_EQ(V(0), -2);
    for (int r = 1; r < 5; ++r) EXPECT_EQ(V(r), -1);
    EXPECT_FALSE(Take(chain, 1));  // locked
    ASSERT_TRUE(Take(chain, 0));   // free
    EXPECT_EQ(V(0), -3);
    EXPECT_EQ(data->GetSoftCurrency(), 100);
    EXPECT_EQ(V(1), 0);
    // Three adverts.
    for (int watched = 1; watched <= 2; ++watched) {
        ASSERT_TRUE(Take(chain, 1));
        EXPECT_EQ(V(1), watched);
        EXPECT_EQ(*chain->ItemOf(1)->paraLocalizeAdsAmount->GetParameterValue("number"),
                  "(" + std::to_string(watched) + "/3)");
    }
    // Read just before the third advert, so the +2 below can come only from completing the record,
    // not from the first two views.
    const int hp = data->GetBoosterNum(BoosterType::HP);
    ASSERT_TRUE(Take(chain, 1));
    EXPECT_EQ(V(1), 3);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::HP), hp + 2);
    // 50 cash: short first, then paid.
    ASSERT_TRUE(data->UseSoftCurrency(data->GetSoftCurrency(), "test"));
    // The press is accepted without enough cash, but it leads to the other popup and the stored
    // price stays 0.
    ASSERT_TRUE(Take(chain, 2));
    EXPECT_NE(CanvasManager::IsSpecificUIShown(NotEnoughCashPopup::kIdentifier), nullptr);
    EXPECT_EQ(V(2), 0);
    CanvasManager::Pop(NotEnoughCashPopup::kIdentifier);
    data->AddSoftCurrency(100, "test");
    ASSERT_TRUE(Take(chain, 2));
    EXPECT_EQ(V(2), 50);
    EXPECT_EQ(data->GetSoftCurrency(), 50);
    // A free record after the first opens at 0 and is taken.
    StepSeconds(0.6f);
    EXPECT_TRUE(ChristmasEndlessItem::IsOpen(V(3), 0));
    ASSERT_TRUE(Take(chain, 3));
    EXPECT_EQ(V(3), -3);
    EXPECT_TRUE(ChristmasEndlessItem::IsOpen(V(4), 1));
}

TEST_F(ChristmasChainTest, TheLastRecordGrantsTheFinalBonusWithItAndSavesBoth) {
    // Writes -3 for all four earlier records, whatever their kind, so that only the last one is
    // left to take.
    for (int r = 0; r < 4; ++r) data->SetSpendChristmasEndless(r, -3);
    data->SetSpendChristmasEndless(4, 0);
    // Registered before the claim, because the test later expects the claim itself to have written
    // the data.
    data->RegisterSaveData();
    auto* chain = OpenChain();
    ASSERT_NE(chain->ItemOf(4), nullptr);
    const int hp = data->GetBoosterNum(BoosterType::HP);
    ASSERT_TRUE(Take(chain, 4));
    EXPECT_TRUE(data->IsUnlockedFighter(3));
    EXPECT_EQ(data->GetSoftCurrency(), 150);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::HP), hp + 2);
    EXPECT_EQ(V(4), 1);
    EXPECT_FALSE(data->DataChanged());  // written with the claim
    EXPECT_TRUE(data->HasGetAllRewardEventChristmas());
    EXPECT_EQ(buttonHidden, 1);
    EXPECT_FALSE(chain->gameObject()->activeInHierarchy());
    // Nothing is left to take on the next opening.
    chain = OpenChain();
    // A missing item and a hidden one both count as nothing to take; the null test comes first so
    // that the second half is not reached without an item.
    EXPECT_EQ(chain->ItemOf(4) == nullptr || !chain->ItemOf(4)->gameObject()->activeSelf(), true);
}

TEST_F(ChristmasChainTest, AnAdvertThatDoesNotCompleteChangesNothing) {
    data->SetSpendChristmasEndless(0, -3);
    data->SetSpendChristmasEndless(1, 1);
    NoAdverts();
    auto* chain = OpenChain();
    ASSERT_TRUE(Take(chain, 1));
    auto* message = CanvasManager::IsSpecificUIShown(MessagePopup::kIdentifier);
    ASSERT_NE(message, nullptr);
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(message, "CloseButton"));
    StepSeconds(1.f);
    EXPECT_EQ(V(1), 1);
    EXPECT_EQ(V(2), -1);
}

TEST_F(ChristmasChainTest, ThePopupClosesItselfOnceTheEndDateHasPassed) {
    // Half a second before 25 December, so the 1.2 seconds stepped below cross the end while the
    // popup is open.
    SetNow(At(2026, 12, 24, 23, 59, 59) + std::chrono::milliseconds(500));
    auto* chain = OpenChain();
    EXPECT_TRUE(chain->gameObject()->activeInHierarchy());
    StepSeconds(1.2f);
    EXPECT_FALSE(chain->gameObject()->activeInHierarchy());
    // The end date stays that first year's.
    SetNow(At(2027, 12, 20));
    // The stored end is 25 December 2026, about 360 days back, hence a negative remainder.
    EXPECT_LT(DailyRewardManager::I()->GetTimeEventNoel(), 0.0);
}
