/*
 * Tests the booster choice shown while an opponent is searched: one row of slots for the player,
 * one for the opponent, and a shop popup for boosters the player lacks. A tap on a player's slot
 * either uses an owned booster or opens the shop, and a purchase there is passed to both rows
 * through a shared signal. The opponent's row picks by itself on random timers and leaves the
 * player's data alone. Counts and currency live in the tournament data, so a row has to be filled
 * after they are changed.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/BoosterFindingController.h"
#include "menus/BoosterFindingItem.h"
#include "menus/BoosterFindingPopup.h"
#include "menus/BoosterTournamentItem.h"
#include "tests/menus/TournamentFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace tournament;

namespace {

// The order matters: the index lists checked below use 0 for HP, 1 for POWER and 2 for COIN.
const std::vector<BoosterType> kRow{BoosterType::HP, BoosterType::POWER, BoosterType::COIN};

class BoosterFindingTest : public TournamentTest {
protected:
    void SetUp() override {
        TournamentTest::SetUp();
        // Has to come before any tap, since a tap on a missing booster opens this popup.
        BoosterFindingPopup::RegisterPrefab();
        engine::GameObject* screen = engine::ui::CreateObject("Search", canvasObject);
        engine::RectTransform::Of(screen)->StretchToParent();
        player = BoosterFindingController::Create(screen, true, kRow);
        opponent = BoosterFindingController::Create(screen, false, kRow);
    }
    // Gives null for a type the row does not hold; the tests use the result unchecked, so they ask
    // only for types in kRow.
    BoosterTournamentItem* Slot(BoosterFindingController* row, BoosterType type) {
        for (const auto& slot : row->boosterTournamentItems)
            if (slot->GetBoosterType() == type) return slot.get();
        return nullptr;
    }
    // Null while the shop is closed, which the tests use to tell whether it is open.
    BoosterFindingPopup* Shop() const {
        return dynamic_cast<BoosterFindingPopup*>(CanvasManager::IsSpecificUIShown(BoosterFindingPopup::kIdentifier));
    }
    // Reads the open shop without a check, so a test must first make sure that Shop() is not null.
    BoosterFindingItem* Offer(BoosterType type) const {
        for (const auto& item : Shop()->boosterItems)
            if (item->GetBoosterType() == type) return item.get();
        return nullptr;
    }

    BoosterFindingController* player = nullptr;
    BoosterFindingController* opponent = nullptr;
};

}  // namespace

// Runs many seeded searches and checks the timers that were drawn, without waiting for them. COIN
// is never picked, which limits a round to two picks.
TEST_F(BoosterFindingTest, TheOpponentPicksAtMostTwoOfHpAndPowerAtRandomMoments) {
    std::map<int, int> picksSeen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // A fixed seed per round makes a failure repeatable.
        engine::Random::InitState(seed);
        opponent->ShowSearch();
        opponent->RunAutoSelectBooster();
        std::vector<float> times;
        for (const auto& slot : opponent->boosterTournamentItems)
            if (slot->startRunAutoSelect) {
                EXPECT_NE(slot->GetBoosterType(), BoosterType::COIN);
                times.push_back(slot->timeAutoSelectBooster);
            }
        // Slots come in row order, not in the order of their timers, and the checks below need the
        // earlier one first.
        std::sort(times.begin(), times.end());
        ++picksSeen[static_cast<int>(times.size())];
        if (times.size() == 1) {
            EXPECT_GE(times[0], 5.f);
            EXPECT_LE(times[0], 10.f);
        } else if (times.size() == 2) {
            // The second timer counts on from the first: with 5 s and a gap of 5 s the latest pick
            // comes at 10 s, the same limit as for a single pick.
            EXPECT_GE(times[0], 2.5f);
            EXPECT_LE(times[0], 5.f);
            EXPECT_GE(times[1] - times[0], 2.5f);
            EXPECT_LE(times[1] - times[0], 5.f);
        }
    }
    EXPECT_EQ(picksSeen.size(), 3u) << "none, one and two picks all happen";

    // The picks show when their clock runs out; the indicator hides once every slot is used.
    opponent->ShowSearch();
    EXPECT_TRUE(opponent->settingObject->activeSelf());
    // Sets every timer by hand, COIN included, because the indicator hides only when no slot is
    // left unused.
    for (const auto& slot : opponent->boosterTournamentItems) {
        slot->SetTimeAutoSelectBooster(1.f);
        slot->RunAutoSelect();
    }
    StepSeconds(1.1f);
    for (const auto& slot : opponent->boosterTournamentItems) EXPECT_TRUE(slot->HasUseBooster());
    EXPECT_FALSE(opponent->settingObject->activeSelf());
    for (BoosterType b : kRow) EXPECT_EQ(data->GetBoosterNum(b), 0) << "the opponent's picks change nothing";
}

TEST_F(BoosterFindingTest, AnOwnedBoosterIsUsedAtOnceAndAMissingOneOpensTheShop) {
    data->GainBooster(BoosterType::HP, 2);
    // Fills the slots after the gain, so that the label shows the new amount of 2.
    player->InitListItem();
    EXPECT_EQ(Slot(player, BoosterType::HP)->amountBooster->text, "2");
    EXPECT_EQ(Slot(player, BoosterType::POWER)->amountBooster->text, BoosterTournamentItem::kNoBoosterText);

    ASSERT_TRUE(engine::ui::Press(Slot(player, BoosterType::HP)->buttonItem.get()));
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_TRUE(data->IsBoosterEnabled(BoosterType::HP));
    EXPECT_EQ(data->GetBoosterNum(BoosterType::HP), 1);
    EXPECT_TRUE(Slot(player, BoosterType::HP)->checkObject->activeSelf());
    // Calls the handler directly, past the button, so it is the slot itself that has to refuse.
    Slot(player, BoosterType::HP)->ClickButtonItem();  // a used slot ignores taps
    EXPECT_EQ(data->GetBoosterNum(BoosterType::HP), 1);

    ASSERT_TRUE(engine::ui::Press(Slot(player, BoosterType::POWER)->buttonItem.get()));
    ASSERT_NE(Shop(), nullptr);
    // HP is already in use, so only indices 1 and 2 are offered, and the popup takes its width for
    // two offers.
    EXPECT_EQ(Shop()->listIndexBooster, (std::vector<int>{1, 2}));
    EXPECT_EQ(engine::RectTransform::Of(Shop()->rectPopup.get())->sizeDelta(), engine::Vector2(700.f, 565.f));
    EXPECT_FALSE(Offer(BoosterType::HP)->gameObject()->activeSelf());
    int attention = 0;
    // Exactly one of the visible offers draws attention; the test leaves open which one.
    for (BoosterType b : {BoosterType::POWER, BoosterType::COIN}) attention += Offer(b)->HasRunAnimationButton();
    EXPECT_EQ(attention, 1);
}

// Follows the money from 150: POWER costs 100 and leaves 50, too little for HP, and another 200
// then covers the two remaining offers.
TEST_F(BoosterFindingTest, BuyingActivatesTheBoosterInBothRowsAndTheLastPurchaseClosesTheShop) {
    data->AddSoftCurrency(150, "test");
    player->InitListItem();
    opponent->ShowSearch();
    Slot(player, BoosterType::POWER)->ClickButtonItem();
    ASSERT_NE(Shop(), nullptr);
    EXPECT_EQ(engine::RectTransform::Of(Shop()->rectPopup.get())->sizeDelta(), engine::Vector2(850.f, 565.f));

    ASSERT_TRUE(engine::ui::Press(Offer(BoosterType::POWER)->buttonCash.get()));
    EXPECT_EQ(data->GetSoftCurrency(), 50);
    EXPECT_TRUE(data->IsBoosterEnabled(BoosterType::POWER));
    EXPECT_EQ(data->GetBoosterNum(BoosterType::POWER), 0) << "bought and used at once";
    EXPECT_TRUE(Slot(player, BoosterType::POWER)->HasUseBooster());
    // The opponent's slot was never tapped; it is marked because both rows listen to the same
    // signal.
    EXPECT_TRUE(Slot(opponent, BoosterType::POWER)->HasUseBooster());
    // The offer is still on screen for a moment after the purchase, so a second tap is possible
    // and must cost nothing.
    Offer(BoosterType::POWER)->ClickButtonCash();
    EXPECT_EQ(data->GetSoftCurrency(), 50) << "a bought offer takes no second payment";
    // Slots that were not bought learn of it as well: index 1 is gone from what the COIN slot
    // would offer next.
    EXPECT_EQ(Slot(player, BoosterType::COIN)->listIndexBoosterNotAvailble, (std::vector<int>{0, 2}));
    StepSeconds(0.4f);
    EXPECT_FALSE(Offer(BoosterType::POWER)->gameObject()->activeSelf());
    EXPECT_EQ(Shop()->numberBooster, 2);

    // Not enough cash: the text animates and nothing is bought.
    Offer(BoosterType::HP)->ClickButtonCash();
    EXPECT_EQ(data->GetSoftCurrency(), 50);
    EXPECT_TRUE(Offer(BoosterType::HP)->textNotEnoughCashObject->activeSelf());
    EXPECT_FALSE(data->IsBoosterEnabled(BoosterType::HP));
    ASSERT_NE(Shop(), nullptr);

    data->AddSoftCurrency(200, "test");
    Offer(BoosterType::HP)->ClickButtonCash();
    Offer(BoosterType::COIN)->ClickButtonCash();
    EXPECT_EQ(Shop()->numberBooster, 0);
    // 0.35 s is just short of the closing delay and the next step brings it to 0.45 s, which
    // brackets the 0.4 s from both sides.
    StepSeconds(0.35f);
    EXPECT_NE(Shop(), nullptr);
    StepSeconds(0.1f);
    EXPECT_EQ(Shop(), nullptr) << "the shop closes 0.4 s after the last purchase";
}

TEST_F(BoosterFindingTest, ARowTakesNoTapAfterTheCountdownAndItsSignalGoesWithIt) {
    player->InitListItem();
    player->LockButtonInController();
    EXPECT_FALSE(engine::ui::Press(Slot(player, BoosterType::HP)->buttonItem.get()));
    EXPECT_EQ(Shop(), nullptr);
    // One handler for each row.
    EXPECT_EQ(GlobalInfo::actionChooseBoosterInFindingMenu.Count(), 2u);
    // Destroyed at once rather than at the end of a frame, because the handler count is read
    // without a step in between. A handler left behind would be called on a destroyed row.
    engine::DestroyImmediate(player->gameObject());
    engine::DestroyImmediate(opponent->gameObject());
    EXPECT_EQ(GlobalInfo::actionChooseBoosterInFindingMenu.Count(), 0u);
    GlobalInfo::actionChooseBoosterInFindingMenu.Invoke(BoosterType::HP);  // reaches nothing
}

struct SizeCase {
    int offers;
    engine::Vector2 size;
};

class ShopSizeTest : public ::testing::TestWithParam<SizeCase> {};

// SizeFor needs no popup, so this runs without the engine fixture. Only the width depends on the
// number of offers; a count outside 1 to 3 gives the size (1, 1).
TEST_P(ShopSizeTest, TheShopIsSizedForOneToThreeOffers) {
    EXPECT_EQ(BoosterFindingPopup::SizeFor(GetParam().offers), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Offers, ShopSizeTest,
                         ::testing::Values(SizeCase{1, {625.f, 565.f}}, SizeCase{2, {700.f, 565.f}}, SizeCase{3, {850.f, 565.f}},
                                           SizeCase{0, {1.f, 1.f}}, SizeCase{4, {1.f, 1.f}}));
