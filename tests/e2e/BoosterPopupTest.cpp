// The pre-battle boosters: the free offer at progress 1, stock and adverts, the continue button.
#include "combat/NpcControl.h"
#include "engine/core/Time.h"
#include "engine/l10n/Localize.h"
#include "menus/BoosterItemNew.h"
#include "menus/BoosterPopup.h"
#include "tests/e2e/MatchScreensFixture.h"

namespace match {
namespace {

// Opens the booster popup over a prepared battle and follows what a press on a card or on continue
// changes in the player data, the enemy and the popup. The helpers build the battle first and then
// push the popup with a callback that counts how often the player continued. Story progress
// decides which offer appears, so each test picks it before the popup opens. Time is stepped by
// hand, which lets the tests look just before and just after the continue button's delay.
class BoosterPopupTest : public MatchScreensTest {
protected:
    BoosterPopup* Open(int progress) {
        BattleBehind(progress);
        return CanvasManager::PushAs<BoosterPopup>(BoosterPopup::kIdentifier, {std::function<void()>([this] { ++continued; })});
    }
    static BoosterItemNew* Card(BoosterPopup* popup, BoosterType type) {
        // Inactive cards are passed over, so a null result means that no card of this type is on
        // show, even if a hidden one remains in the list.
        for (const auto& c : popup->boosterItemNewList)
            if (c && c->gameObject()->activeSelf() && c->type == type) return c.get();
        return nullptr;
    }
    static bool ContinueShown(BoosterPopup* popup) { return popup->ButtonContinue->gameObject()->activeSelf(); }
    int continued = 0;
};

TEST_F(BoosterPopupTest, AtProgressOneEveryCardIsFreeAndTakingOneTurnsTheOthersToAdverts) {
    BoosterPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(data->HasShowFreeBooster());
    for (const auto& c : popup->boosterItemNewList) {
        EXPECT_TRUE(c->ButtonFreeObject->activeSelf());
        EXPECT_FALSE(c->ButtonAdsObject->activeSelf());
    }
    // No timer while the free offer lasts.
    StepSeconds(3.5f);
    // Three and a half seconds is longer than the three-second delay of the later offers, so a
    // running timer would have shown the button by now.
    EXPECT_FALSE(ContinueShown(popup));
    BoosterItemNew* hp = Card(popup, BoosterType::HP);
    ASSERT_NE(hp, nullptr);
    // Remembered because a free booster is enabled without touching the stock; the count must be
    // the same after the press.
    const int owned = data->GetBoosterNum(BoosterType::HP);
    ASSERT_TRUE(Press(hp->buttonFree));
    EXPECT_TRUE(hp->IsTaken());
    EXPECT_TRUE(data->IsBoosterEnabled(BoosterType::HP));
    EXPECT_EQ(data->GetBoosterNum(BoosterType::HP), owned);
    EXPECT_TRUE(ContinueShown(popup));
    for (const auto& c : popup->boosterItemNewList)
        if (c.get() != hp) {
            EXPECT_FALSE(c->ButtonFreeObject->activeSelf());
            EXPECT_TRUE(c->ButtonAdsObject->activeSelf());
        }
    StepSeconds(0.6f);
    ASSERT_TRUE(Press(popup->ButtonContinue));
    ASSERT_TRUE(RunUntil([&] { return continued > 0; }, 2.f));
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Shown<BoosterPopup>(BoosterPopup::kIdentifier), nullptr);
}

TEST_F(BoosterPopupTest, TheBackKeyContinuesEvenWhileTheButtonIsHidden) {
    BoosterPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    StepSeconds(0.5f);
    EXPECT_FALSE(ContinueShown(popup));
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return continued > 0; }, 2.f));
    // A second press after the popup has continued must not run the callback again, hence the
    // exact count of one below.
    PressBack();
    StepSeconds(0.5f);
    EXPECT_EQ(continued, 1);
}

TEST_F(BoosterPopupTest, LaterTheFreeOfferIsGoneAndContinueComesAfterThreeUnscaledSeconds) {
    BoosterPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(data->HasShowFreeBooster());
    for (const auto& c : popup->boosterItemNewList) EXPECT_TRUE(c->ButtonAdsObject->activeSelf());
    // With game time frozen, only a timer on unscaled time can advance. The button is still hidden
    // at 2.9 s and visible at 2.9 + 0.2 = 3.1 s.
    engine::Time::SetTimeScale(0.f);
    StepSeconds(2.9f);
    EXPECT_FALSE(ContinueShown(popup));
    StepSeconds(0.2f);
    EXPECT_TRUE(ContinueShown(popup));
    engine::Time::SetTimeScale(1.f);
}

TEST_F(BoosterPopupTest, AnOwnedBoosterIsTakenFromTheStockAndAStunMarksTheEnemy) {
    BattleBehind(5);
    // Two in stock, so that taking one leaves a visible remainder of one.
    data->GainBooster(BoosterType::POWER, 2);
    auto* popup = CanvasManager::PushAs<BoosterPopup>(BoosterPopup::kIdentifier);
    ASSERT_NE(popup, nullptr);
    StepSeconds(0.5f);
    BoosterItemNew* power = Card(popup, BoosterType::POWER);
    ASSERT_NE(power, nullptr);
    EXPECT_TRUE(power->textUseObject->activeSelf());
    EXPECT_TRUE(power->numberBoosterObject->activeSelf());
    ASSERT_TRUE(Press(power->buttonFree));
    EXPECT_EQ(data->GetBoosterNum(BoosterType::POWER), 1);
    EXPECT_TRUE(data->IsBoosterEnabled(BoosterType::POWER));

    BoosterItemNew* other = nullptr;
    // Ends with the last card not yet taken. Its type is irrelevant, since it is given stun data
    // before the press.
    for (const auto& c : popup->boosterItemNewList)
        if (!c->IsTaken()) other = c.get();
    ASSERT_NE(other, nullptr);
    BoosterInfo stun;
    stun.boosterType = BoosterType::STUN;
    other->SetData(stun);
    Watched(true);
    ASSERT_TRUE(Press(other->buttonAds));
    auto* enemy = dynamic_cast<NpcControl*>(Enemy());
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->playerUserBoosterStun);
}

TEST_F(BoosterPopupTest, TheCashCardIsLeftOutOfSurvivalAndTournamentMatches) {
    for (GameMode mode : {GameMode::VERSUS, GameMode::SURVIVAL, GameMode::TOURNAMENT}) {
        // The battle is built only when there is no player data yet; later passes keep it and
        // change just the mode, which has to be set before the popup is pushed.
        if (!data) BattleBehind(4);
        data->SetCurrentGameMode(mode);
        auto* popup = CanvasManager::PushAs<BoosterPopup>(BoosterPopup::kIdentifier);
        ASSERT_NE(popup, nullptr);
        // One comparison covers both directions: the card must be found in a versus match and must
        // be missing in the other two modes.
        EXPECT_EQ(Card(popup, BoosterType::COIN) != nullptr, mode == GameMode::VERSUS) << static_cast<int>(mode);
        // Closed so that the next mode is judged on a newly pushed popup.
        CanvasManager::PopSelf(popup);
    }
}

}  // namespace
}  // namespace match
