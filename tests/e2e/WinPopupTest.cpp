// The win popup: the win booked at opening, the cash and token numbers, the free, advert and
// refuse claims, and the save-level progress bar.
#include "data/ConfigEnemy.h"
#include "engine/l10n/Localize.h"
#include "engine/ui/Text.h"
#include "menus/WinPopup.h"
#include "state/GameRemoteConfig.h"
#include "state/MyProgress.h"
#include "tests/e2e/MatchScreensFixture.h"

namespace match {
namespace {

class WinPopupTest : public MatchScreensTest {
protected:
    // Story progress `progress` (the level index about to be won) paying `cash`; with the cash
    // booster active when `coin`.
    void SetUp() override {
        MatchScreensTest::SetUp();
        BootForBattle(0);
        remote = GameRemoteConfigSingleton::I();
    }
    // Everything the popup reads while opening is put in place before the push. The booster reset
    // drops what an earlier case in the same test left active, so `coin` alone decides the cash.
    WinPopup* OpenAt(int progress, int cash, bool coin) {
        data->SetStoryModeProgress(progress);
        data->ResetCurrentBooster();
        ConfigDataManager::configEnemy->records[static_cast<size_t>(progress)].RewardLevel = RewardData(RewardType::ZENIE, cash);
        if (coin && !data->IsBoosterEnabled(BoosterType::COIN)) {
            // One is gained first so that there is one to use.
            data->GainBooster(BoosterType::COIN, 1);
            data->UseBooster(BoosterType::COIN, true);
        }
        return CanvasManager::PushAs<WinPopup>(WinPopup::kIdentifier);
    }
    // A missing label reads "?", so the comparison fails with a message instead of the test
    // crashing on a null.
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : "?"; }
    GameRemoteConfig* remote = nullptr;
};

TEST_F(WinPopupTest, TheNumbersShownFollowTheLevelTheCashBoosterAndTheBattlePass) {
    struct Case {
        int progress;
        bool coin;
        bool battlePass;
        // The level's cash, doubled by the cash booster: 100 or 200.
        const char* cash;
        // What the claim button offers: the same cash on a free level, twice that with an advert.
        // For progress 11 that is 100 * 2 for the booster * 2 for the advert = 400.
        const char* buttonCash;
        bool tokens;
        // Filled in even while the label is hidden, so it is compared in each row. From a base of
        // 1, the same two doublings give up to 4.
        const char* buttonTokens;
        bool free;
    };
    const Case cases[] = {
        {0, false, true, "100", "100", false, "1", true},   // the first win: free, no tokens below level 10
        {2, true, true, "200", "200", false, "2", true},    // the last free level
        {11, true, true, "200", "400", true, "4", false},   // level 12 with the cash booster
        {12, false, true, "100", "200", true, "2", false},
        {13, false, false, "100", "200", false, "2", false},  // no battle pass, no tokens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        remote->IsBattlePass(c.battlePass);
        WinPopup* popup = OpenAt(c.progress, 100, c.coin);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Text(popup->TextCash), c.cash);
        EXPECT_EQ(Text(popup->TextCashValue), c.buttonCash);
        EXPECT_EQ(popup->ObjRewardItemEvent->activeSelf(), c.tokens);
        EXPECT_EQ(popup->TextEventValue->gameObject()->activeSelf(), c.tokens);
        EXPECT_EQ(Text(popup->TextEventValue), c.buttonTokens);
        EXPECT_EQ(popup->isButtonCashFree, c.free);
        EXPECT_EQ(popup->IconAds->activeSelf(), !c.free);
        EXPECT_EQ(popup->localizeButtonClaimCash->Term(), c.free ? "CLAIM REWARD" : "WATCH VIDEO");
        // The refuse button comes late, so it is looked for after 2.1 s; on a free level it has to
        // be still hidden by then.
        StepSeconds(2.1f);
        EXPECT_EQ(popup->ButtonNoThanks->gameObject()->activeSelf(), !c.free);
        CanvasManager::PopSelf(popup);
    }
}

TEST_F(WinPopupTest, TheAdvertClaimPaysTwiceTheRefusePaysOnceAndBothGoBackToTheHub) {
    struct Case {
        int progress;
        bool advert;
        int cash;
        int tokens;
    };
    // Both rows start from 100 cash with the booster on: 100 * 2 * 2 = 400 with the advert, 100 *
    // 2 = 200 on refusing. The tokens go the same way, 4 and 2.
    for (const Case& c : {Case{11, true, 400, 4}, Case{13, false, 200, 2}}) {
        SCOPED_TRACE(c.advert);
        WinPopup* popup = OpenAt(c.progress, 100, true);
        ASSERT_NE(popup, nullptr);
        // The win is booked at opening.
        EXPECT_EQ(data->GetStoryModeProgress(), c.progress + 1);
        const int cash = data->GetSoftCurrency(), tokens = data->GetEventCurrency();
        // Visits add up over both cases, so the wait compares with the count taken here.
        const size_t hub = HubVisits();
        // The progress animation takes the first 1.5 s: presses then are ignored.
        StepSeconds(1.f);
        // An advert would be granted now, so the running animation is what holds the claim back.
        // The button still takes the press; the popup ignores it.
        Watched(true);
        ASSERT_TRUE(Press(popup->ButtonClaimCash));
        StepSeconds(0.2f);
        EXPECT_EQ(data->GetSoftCurrency(), cash);
        EXPECT_TRUE(popup->butttonGroupObject->activeSelf());
        Watched(c.advert);
        // 1 + 0.2 + 1.2 = 2.4 s since opening: past the lock and late enough for the refuse
        // button.
        StepSeconds(1.2f);
        ASSERT_TRUE(Press(c.advert ? popup->ButtonClaimCash : popup->ButtonNoThanks));
        ASSERT_TRUE(RunUntil([&] { return HubVisits() > hub; }, 5.f));
        EXPECT_EQ(data->GetSoftCurrency(), cash + c.cash);
        EXPECT_EQ(data->GetEventCurrency(), tokens + c.tokens);
        EXPECT_EQ(Shown<WinPopup>(WinPopup::kIdentifier), nullptr);
        Watched(false);
    }
}

TEST_F(WinPopupTest, AFreeClaimOnTheFirstLevelsPaysTheCashOnceAndThereIsNoRefuse) {
    WinPopup* popup = OpenAt(0, 70, false);
    ASSERT_NE(popup, nullptr);
    const int cash = data->GetSoftCurrency();
    StepSeconds(2.5f);
    EXPECT_FALSE(popup->ButtonNoThanks->gameObject()->activeSelf());
    ASSERT_TRUE(Press(popup->ButtonClaimCash));
    Press(popup->ButtonClaimCash);
    ASSERT_TRUE(RunUntil([&] { return HubVisits() > 0; }, 5.f));
    // Time for a second payment to show up, if the second press had started one.
    StepSeconds(0.5f);
    EXPECT_EQ(data->GetSoftCurrency(), cash + 70);
    EXPECT_EQ(data->GetStoryModeProgress(), 1);
}

TEST_F(WinPopupTest, TheBarRunsBetweenTheSaveLevelsAndADegenerateSpanShowsItFull) {
    using Span = std::pair<float, float>;
    // Level 4 between saves 2 and 7 goes from (4 - 2 - 1) / 5 to (4 - 2) / 5.
    EXPECT_EQ(WinPopup::ProgressSpan(4, 2, 7), Span(0.2f, 0.4f));
    EXPECT_EQ(WinPopup::ProgressSpan(7, 2, 7), Span(0.8f, 1.f));
    EXPECT_EQ(WinPopup::ProgressSpan(0, -1, 3), Span(0.f, 0.25f));
    EXPECT_EQ(WinPopup::ProgressSpan(0, 0, 0), Span(1.f, 1.f));
    EXPECT_EQ(WinPopup::ProgressSpan(0, -1, -1), Span(1.f, 1.f));

    // A level table without records: a full bar, never a division by zero.
    ConfigDataManager::configEnemy->records.clear();
    // OpenAt would index the emptied table, so the popup is pushed directly.
    WinPopup* popup = CanvasManager::PushAs<WinPopup>(WinPopup::kIdentifier);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TextProgress->text, "100%");
    StepSeconds(2.f);
    EXPECT_EQ(popup->TextProgress->text, "100%");
    EXPECT_FLOAT_EQ(popup->Progress->fillAmount(), 1.f);
}

}  // namespace
}  // namespace match
