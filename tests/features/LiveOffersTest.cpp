/*
 * Drives the offer, trial, boss and season popups through their buttons and checks what each
 * choice leaves in the player record. A test opens a popup by its identifier, presses buttons by
 * name, steps simulated time where a button appears late or a popup fades, and then reads
 * GameData. Press reports whether the button took the press, so a false result is how a hidden or
 * not yet available button is checked. Adverts complete at once here, which makes one press on an
 * advert button one finished advert.
 */
#include "features/BossEventPopup.h"
#include "features/CashOfferItem.h"
#include "features/CashOfferPopup.h"
#include "features/DailyPackItem.h"
#include "features/EventGroupItem.h"
#include "features/EventSeasonPopup.h"
#include "features/NotifyEventSeason.h"
#include "features/NotEnoughCashPopup.h"
#include "features/TryNewHeroPopup.h"
#include "features/TutorialBattlePassPopup.h"
#include "features/UltimateFusionPackPopup.h"
#include "data/CashOfferConfig.h"
#include "engine/ui/UiLayer.h"
#include "tests/features/LivePopupsFixture.h"

using namespace live;

class LiveOffersTest : public LivePopupsTest {};

// The three rounds share one record, so the expected numbers are running totals: joining by the
// back key gives 1 event match, joining by button gives 2, and skipping leaves 2 but restores the
// enemy once. Progress 4 lies in the fixture's second boss range, 3 to 5.
TEST_F(LiveOffersTest, TheBossInvitationCountsOneChoicePerProgress) {
    int restored = 0;
    LiveHubHooks::changeEnemyBackToNormalLevel = [&] { ++restored; };
    data->SetStoryModeProgress(4);
    const struct {
        bool backKey;
        bool join;
        int events;
        int restored;
    } cases[] = {{true, true, 1, 0}, {false, true, 2, 0}, {false, false, 2, 1}};
    for (const auto& c : cases) {
        auto* popup = Open<BossEventPopup>(BossEventPopup::kIdentifier);
        // The skip button is hidden at first, and the 1.5 seconds stepped below are enough for it
        // to appear.
        EXPECT_FALSE(engine::ui::FindButton(popup->gameObject(), "ButtonSkip")->gameObject()->activeSelf());
        StepSeconds(1.5f);
        // The back key takes the same branch as joining: it adds a match and does not restore the
        // enemy.
        if (c.backKey) popup->HandleSafeChoice();
        else ASSERT_TRUE(Press(popup, c.join ? "ButtonJoin" : "ButtonSkip"));
        popup->JointTheFightMerge();  // a second press while it fades counts nothing
        // Lets the fade finish before the popup is expected to be inactive.
        StepSeconds(0.5f);
        EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
        EXPECT_EQ(data->GetMatchCount(GameMode::EVENT), c.events);
        EXPECT_EQ(restored, c.restored);
        EXPECT_TRUE(data->BossEventHasShow(4));
    }
}

// Each advert pays 10 cash, so two give 20 from a fresh record, and the popup stays open for more.
// The refusal button does not take a press at first, only after the 3.1 seconds stepped here.
TEST_F(LiveOffersTest, NotEnoughCashPaysEveryAdvertAndStaysOpen) {
    auto* popup = Open<NotEnoughCashPopup>(NotEnoughCashPopup::kIdentifier);
    EXPECT_FALSE(Press(popup, "buttonNoThank"));
    ASSERT_TRUE(Press(popup, "buttonAds"));
    ASSERT_TRUE(Press(popup, "buttonAds"));
    EXPECT_EQ(data->GetSoftCurrency(), 20);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    StepSeconds(3.1f);
    ASSERT_TRUE(Press(popup, "buttonNoThank"));
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
}

// The pack costs three adverts: the counter shows (1/3) and (2/3), and the third press unlocks the
// fighters. After that the advert button no longer takes a press, so the price cannot be counted
// twice.
TEST_F(LiveOffersTest, TheUltimateFusionPackCountsToItsPriceOnce) {
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<GameAds>();
    ads->SetData("");
    ads->amountAdsUnlockUltimateFusionPack = 3;
    ads->numberDayAddBoosterUltimateFusionPack = 1000;  // too early for the boosters
    auto* popup = Open<UltimateFusionPackPopup>(UltimateFusionPackPopup::kIdentifier);
    // Day of the year for the fixture's 10 March 2026: 31 + 28 + 10 = 69.
    EXPECT_EQ(data->DateFirstShowUltimateFusionPack(), 69);
    for (const char* counter : {"(1/3)", "(2/3)"}) {
        ASSERT_TRUE(Press(popup, "buttonAds"));
        EXPECT_EQ(*popup->paraLocalizeTextAds->GetParameterValue("number"), counter);
    }
    // Read just before the unlocking advert, so the equality below shows that the unlock gave no
    // HP booster while the boosters are not yet due.
    const int hp = data->GetBoosterNum(BoosterType::HP);
    ASSERT_TRUE(Press(popup, "buttonAds"));
    EXPECT_TRUE(data->HasUnlockAllFighterFusion());
    EXPECT_EQ(data->GetBoosterNum(BoosterType::HP), hp);
    EXPECT_TRUE(popup->textSuccessfulObject->activeSelf());
    EXPECT_FALSE(Press(popup, "buttonAds"));
    ASSERT_TRUE(Press(popup, "buttonClose"));
}

// The offer pays 100 cash for every 2 adverts, and the first payment is doubled. The totals after
// each advert are therefore 0, 200, 200 and 300, and the progress is back at 0 after the fourth.
TEST_F(LiveOffersTest, ACashOfferIsDoubledUntilItsFirstClaimAndStartsOver) {
    CashOfferConfig offers;
    CashOfferRecord r;
    r.id = 0;
    r.numberCash = 100;
    r.numberAds = 2;
    offers.records.push_back(r);
    ConfigDataManager::configCashOffer = &offers;
    auto* popup = Open<CashOfferPopup>(CashOfferPopup::kIdentifier);
    ASSERT_FALSE(popup->listItem.empty());
    CashOfferItem* cell = popup->listItem[0].get();
    const int expected[] = {0, 200, 200, 300};
    for (int advert = 0; advert < 4; ++advert) {
        ASSERT_TRUE(engine::ui::Press(cell->buttonAds.get()));
        EXPECT_EQ(data->GetSoftCurrency(), expected[advert]);
    }
    EXPECT_EQ(data->GetProgressAdsCashOffer(0), 0);
    // The table is a local of this test and the fixture's TearDown does not reset this pointer, so
    // it is cleared here before the table goes away.
    ConfigDataManager::configCashOffer = nullptr;
}

// Skin 0 of fighter 1 is unlocked beforehand, so the pack pays 100 cash in its place while the
// damage booster is still given. Nothing is paid until the second of the two adverts.
TEST_F(LiveOffersTest, ADailyPackPaysCashForASkinAlreadyOwnedAndSavesEachAdvert) {
    auto templateRoot = engine::ui::CreateDetachedObject("Templates");
    DailyPackItem* cell = engine::Instantiate(DailyPackItem::MakeTemplate(templateRoot.get()),
                                              engine::ui::CreateObject("Host", canvasObject));
    data->UnlockFighter(1, 0, "test", false);
    DailyPackRecord pack;
    pack.id = 1;
    pack.namePack = "Starter";
    pack.numberAds = 2;
    pack.rewards = {RewardInfor{"Skin", 1, 0}, RewardInfor{"BoosterDMG", 0, 0}};
    cell->InitUI(pack);
    // Clears the mark left by the unlock above, so the check after the press shows that the first
    // advert alone marks the record as changed.
    data->SetDataChanged(false);
    ASSERT_TRUE(engine::ui::Press(cell->buttonAds.get()));
    EXPECT_TRUE(data->DataChanged());
    EXPECT_EQ(data->GetProgressAdsDailyPack(1), 1);
    const int dmg = data->GetBoosterNum(BoosterType::POWER);
    ASSERT_TRUE(engine::ui::Press(cell->buttonAds.get()));
    EXPECT_TRUE(data->IsActiveDailyPack(1));
    EXPECT_EQ(data->GetSoftCurrency(), 100);
    EXPECT_EQ(data->GetBoosterNum(BoosterType::POWER), dmg + 1);
    EXPECT_FALSE(cell->buttonAds->gameObject()->activeSelf());
}

// The parameter picks the trial record: record 0 offers the advert button, record 1 the button
// that leads to the Christmas chain. Only one of the two is visible at a time, and either choice
// closes the popup.
TEST_F(LiveOffersTest, TheTrialOffersTheAdvertOrTheChristmasChainByItsRecord) {
    int tried = -1;
    LiveHubHooks::actionWhenTryHeroNew = [&](int id) { tried = id; };
    auto* popup = Open<TryNewHeroPopup>(TryNewHeroPopup::kIdentifier, {0});
    EXPECT_TRUE(engine::ui::FindButton(popup->gameObject(), "buttonTryNow")->gameObject()->activeSelf());
    EXPECT_FALSE(engine::ui::FindButton(popup->gameObject(), "buttonUnlockNow")->gameObject()->activeSelf());
    EXPECT_FALSE(Press(popup, "buttonNoThank"));
    ASSERT_TRUE(Press(popup, "buttonTryNow"));
    // The hook receives the record's id, 0, and not one of its characters, which are 1 and 2.
    EXPECT_EQ(tried, 0);
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());

    popup = Open<TryNewHeroPopup>(TryNewHeroPopup::kIdentifier, {1});
    EXPECT_FALSE(engine::ui::FindButton(popup->gameObject(), "buttonTryNow")->gameObject()->activeSelf());
    ASSERT_TRUE(Press(popup, "buttonUnlockNow"));
    EXPECT_NE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIEventChristmasEndlessPopup), nullptr);
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
}

// The push still returns a popup for record 42, which the table does not have. It closes by itself
// within two frames, so callers get a valid pointer to a screen that is about to go.
TEST_F(LiveOffersTest, AnUnknownTrialRecordClosesThePopup) {
    auto* popup = Open<TryNewHeroPopup>(TryNewHeroPopup::kIdentifier, {42});
    ASSERT_NE(popup, nullptr);
    Steps(2);
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
    auto* help = Open<TutorialBattlePassPopup>(TutorialBattlePassPopup::kIdentifier);
    ASSERT_TRUE(Press(help, "buttonPopup"));
    EXPECT_FALSE(help->gameObject()->activeInHierarchy());
}

TEST_F(LiveOffersTest, TheSeasonTracksUnlockByCountAndClaimThroughTheEventRewardPopup) {
    int index = -1;
    // A count of 7 has passed the threshold 5 at index 1 but not 10. A count of exactly 10 already
    // belongs to index 2, and the line is then one full spacing of 200 long.
    EXPECT_FLOAT_EQ(EventGroupItem::LineWidth({0, 5, 10, 20, 9999}, 7, 200.f, index), 93.f);
    EXPECT_EQ(index, 1);
    EXPECT_FLOAT_EQ(EventGroupItem::LineWidth({0, 5, 10, 20, 9999}, 10, 200.f, index), 200.f);
    EXPECT_EQ(index, 2);
    // The fixture's candy rows ask for 5, 10, 15 and 20, so 10 tokens reach two rows. Each pays 25
    // cash, which makes the 50 checked after the claim.
    data->AddEventCurrency(10, "test");
    auto* season = Open<EventSeasonPopup>(EventSeasonPopup::kIdentifier);
    ASSERT_EQ(season->EventGroupList.size(), 2u);
    EventGroupItem* candy = season->EventGroupList[0].get();
    EXPECT_EQ(candy->Claimable().size(), 2u);
    EXPECT_TRUE(engine::ui::FindButton(candy->gameObject(), "ButtonClaimAll")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(candy->lineWidth, candy->spacingItem);
    ASSERT_TRUE(engine::ui::Press(engine::ui::FindButton(candy->gameObject(), "ButtonClaimAll")));
    // Claiming all opens the reward popup, and the test confirms the reward there before it looks
    // at the cash.
    auto* reward = CanvasManager::IsSpecificUIShown(GlobalInfo::UIEventRewardPopup);
    ASSERT_NE(reward, nullptr);
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(reward, "ButtonClaim"));
    StepSeconds(0.5f);
    EXPECT_EQ(data->GetSoftCurrency(), 50);
    EXPECT_TRUE(candy->Claimable().empty());
    // With the rows for 5 and 10 claimed, 10 tokens are no longer due, while 15 would reach the
    // third row.
    EXPECT_FALSE(NotifyEventSeason::IsDue(10, 0));
    EXPECT_TRUE(NotifyEventSeason::IsDue(15, 0));
    // The advert button on the token track gives a token and leaves the advert count alone.
    ASSERT_TRUE(engine::ui::Press(candy->ButtonProgressAds.get()));
    // The 10 tokens from the start plus one from the advert: claiming the rows spent none.
    EXPECT_EQ(data->GetEventCurrency(), 11);
    EXPECT_EQ(data->NumberAdsGetToken(), 1);
}
