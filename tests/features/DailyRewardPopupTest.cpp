/*
 * Plays the 30-day and 7-day reward popups through their buttons and checks what the player is
 * paid and what the shared daily reward record keeps. A typical test opens a popup, which brings
 * the record up to today, claims plainly or doubled, then closes it, moves the clock and opens it
 * again. The cash totals run on over the days, so paying a day twice would show up in the sum. The
 * last tests cover tables too short for a week, a saved index beyond the calendar and the
 * hand-over to the separate reward popup.
 */
#include "data/RewardDataSkin.h"
#include "features/DailyRewardItem.h"
#include "features/DailyRewardItemNew.h"
#include "features/DailyRewardPopup.h"
#include "features/DailyRewardPopupNew.h"
#include "engine/ui/Text.h"
#include "tests/features/LivePopupsFixture.h"

using namespace live;

class DailyRewardPopupTest : public LivePopupsTest {
protected:
    DailyRewardManager* Daily() { return DailyRewardManager::I(); }
    // Claims today in the 30-day popup: plain waits for the refuse button, doubled takes the advert.
    void ClaimOnDay(DailyRewardPopup* popup, bool doubled) {
        // The plain button appears only after kDelayNoThanks; the extra tenth of a second makes
        // sure that it is there to press.
        if (!doubled) StepSeconds(DailyRewardPopup::kDelayNoThanks + 0.1f);
        // A failed assertion here leaves only this helper and the test goes on, so the callers
        // check the balance or the claim state themselves.
        ASSERT_TRUE(Press(popup, doubled ? "ButtonClaimX2" : "buttonNoThank"));
        Step();
    }
    // The next UTC day, with the popup opened again.
    DailyRewardPopup* NextDay(DailyRewardPopup* popup, int days = 1) {
        // The popup is closed before the clock moves, so the new day is picked up by the opening.
        // The day count is always taken from 10 March 2026, not from the previous call.
        popup->Pop();
        SetNow(At(2026, 3, 10) + std::chrono::days(days));
        return Open<DailyRewardPopup>(DailyRewardPopup::kIdentifier);
    }
};

TEST_F(DailyRewardPopupTest, TheFirstOpeningFixesThePopupAndBuildsACellPerDay) {
    auto* popup = Open<DailyRewardPopup>(DailyRewardPopup::kIdentifier);
    ASSERT_NE(popup, nullptr);
    // Opening is enough to fix the choice between the two popups; no claim is needed.
    EXPECT_TRUE(Daily()->HasSetUseDailyRewardPopup());
    EXPECT_FALSE(Daily()->UseDailyRewardPopupNew());
    EXPECT_EQ(popup->mListDailyRewardItem.size(), 30u);
    // 30 cells in 6 rows makes five days to a row.
    EXPECT_EQ(popup->mListDailyRewardRow.size(), 6u);
    EXPECT_EQ(popup->mListDailyRewardItemExtra.size(), 4u);
    EXPECT_TRUE(engine::ui::FindButton(popup->gameObject(), "ButtonClaimX2")->gameObject()->activeInHierarchy());
    // The 7-day popup opened later keeps the choice.
    popup->Pop();
    Open<DailyRewardPopupNew>(DailyRewardPopupNew::kIdentifier);
    EXPECT_FALSE(Daily()->UseDailyRewardPopupNew());
}

TEST_F(DailyRewardPopupTest, PlainAndDoubledClaimsPayTheDayOnceEach) {
    // Day 1 100 cash; day 2 100 cash and hero 2; day 3 three tokens.
    const struct {
        bool doubled;
        // Cash and tokens are running totals after that day. Day 2 doubled adds 200 to the first
        // 100, which gives 300. Day 3 is claimed doubled as well but still adds three tokens, so
        // the doubling does not reach them.
        int cash;
        int tokens;
        bool hero;
    } days[] = {{false, 100, 0, false}, {true, 300, 0, true}, {true, 300, 3, true}};
    auto* popup = Open<DailyRewardPopup>(DailyRewardPopup::kIdentifier);
    for (size_t d = 0; d < std::size(days); ++d) {
        SCOPED_TRACE(d);
        if (d > 0) popup = NextDay(popup, static_cast<int>(d));
        ClaimOnDay(popup, days[d].doubled);
        EXPECT_EQ(data->GetSoftCurrency(), days[d].cash);
        EXPECT_EQ(data->GetEventCurrency(), days[d].tokens);
        EXPECT_EQ(data->IsUnlockedFighter(2), days[d].hero);
        EXPECT_FALSE(Daily()->CanClaimDailyReward());
        EXPECT_TRUE(Daily()->GetStatusClaim(static_cast<int>(d)));
        // A second claim the same day gives nothing: the claim buttons are gone.
        StepSeconds(DailyRewardPopup::kDelayNoThanks + 0.5f);
        EXPECT_FALSE(Press(popup, "buttonNoThank"));
        EXPECT_FALSE(Press(popup, "ButtonClaimX2"));
        EXPECT_EQ(data->GetSoftCurrency(), days[d].cash);
    }
}

TEST_F(DailyRewardPopupTest, ADoubledClaimCancelsThePendingPlainButton) {
    auto* popup = Open<DailyRewardPopup>(DailyRewardPopup::kIdentifier);
    // Claims while the plain button is still waiting to appear.
    StepSeconds(1.f);
    ClaimOnDay(popup, true);
    EXPECT_EQ(data->GetSoftCurrency(), 200);
    // Waits the full delay once more, so a timer that had survived the doubled claim would have
    // shown the plain button by now.
    StepSeconds(DailyRewardPopup::kDelayNoThanks);
    EXPECT_FALSE(engine::ui::FindButton(popup->gameObject(), "buttonNoThank")->gameObject()->activeSelf());
    // Asked directly, a claim with nothing waiting does nothing.
    popup->ClickClaim(false);
    // The direct call goes around the hidden buttons, which shows that the claim itself checks
    // whether a reward is waiting.
    EXPECT_EQ(data->GetSoftCurrency(), 200);
}

TEST_F(DailyRewardPopupTest, AnAdvertThatDoesNotCompleteClaimsNothing) {
    NoAdverts();
    auto* popup = Open<DailyRewardPopup>(DailyRewardPopup::kIdentifier);
    ASSERT_TRUE(Press(popup, "ButtonClaimX2"));
    auto* message = CanvasManager::IsSpecificUIShown(MessagePopup::kIdentifier);
    ASSERT_NE(message, nullptr);
    StepSeconds(0.5f);
    ASSERT_TRUE(Press(message, "CloseButton"));
    // Leaves time for a late answer from the advert, so that a claim paid afterwards would still
    // be caught.
    StepSeconds(1.f);
    EXPECT_TRUE(Daily()->CanClaimDailyReward());
    EXPECT_FALSE(Daily()->GetStatusClaim(0));
    EXPECT_EQ(data->GetSoftCurrency(), 0);
    // The doubled button stays available, so the player can try again on the same day.
    EXPECT_TRUE(engine::ui::FindButton(popup->gameObject(), "ButtonClaimX2")->gameObject()->activeSelf());
}

TEST_F(DailyRewardPopupTest, TheExtraDayPaysItsExtraOnce) {
    auto* popup = Open<DailyRewardPopup>(DailyRewardPopup::kIdentifier);
    for (int d = 0; d < 7; ++d) {
        if (d > 0) popup = NextDay(popup, d);
        ClaimOnDay(popup, false);
    }
    // Seven days of 100 (day 3 pays tokens) and the extra of day 7.
    EXPECT_EQ(data->GetSoftCurrency(), 600 + 500);
    EXPECT_TRUE(Daily()->GetStatusClaimExtra(0));
    EXPECT_FALSE(Daily()->CanClaimExtraDailyReward());
    EXPECT_TRUE(popup->mListDailyRewardItemExtra[0]->claimed);
    // With only the first extra taken, the row of extras stays at its starting position.
    EXPECT_FLOAT_EQ(popup->targetExtraPosition, 0.f);
}

TEST_F(DailyRewardPopupTest, TheDeviceClockGoingAnywhereNeverPaysADayTwice) {
    // Backwards, a year on to the same day of the year, New Year's Eve to New Year's Day.
    const struct {
        // Days are compared by their number in the year and only for being different. 9 March is
        // day 68 in both 2026 and 2027, so the year's jump offers nothing, while stepping back
        // from day 69 to 68 does count as a new day.
        DateTime now;
        bool newDay;
    } steps[] = {
        {At(2026, 3, 10), false},      // day 1 claimed below
        {At(2026, 3, 9), true},        // backwards: another day, the calendar moves one record
        {At(2026, 3, 9, 23), false},   // the same day again
        {At(2027, 3, 9), false},       // a year on, the same day of the year: nothing new
        {At(2027, 3, 10), true},
        {At(2027, 12, 31), true},
        {At(2028, 1, 1), true},
    };
    DailyRewardPopup* popup = Open<DailyRewardPopup>(DailyRewardPopup::kIdentifier);
    int claimed = 0;
    for (const auto& s : steps) {
        popup->Pop();
        SetNow(s.now);
        popup = Open<DailyRewardPopup>(DailyRewardPopup::kIdentifier);
        const bool claimable = Daily()->CanClaimDailyReward();
        // The first step is not a new day, yet its reward is still unclaimed, which the second
        // condition allows for.
        EXPECT_EQ(claimable, s.newDay || claimed == 0);
        if (claimable) {
            ClaimOnDay(popup, true);
            ++claimed;
        }
        // The index follows the number of claims and not the dates, so after five claims it stands
        // at 4.
        EXPECT_EQ(Daily()->GetIndexDay(), claimed - 1);
        EXPECT_FALSE(Daily()->CanClaimDailyReward());
    }
    EXPECT_EQ(claimed, 5);
    // Days 1, 2 and 4 pay 200 each, day 5 too; day 3 pays 3 tokens.
    EXPECT_EQ(data->GetSoftCurrency(), 200 + 200 + 200 + 200);
    EXPECT_EQ(data->GetEventCurrency(), 3);
}

TEST_F(DailyRewardPopupTest, AShortCalendarStillShowsAndPaysEveryDay) {
    calendar30 = MakeCalendar(3, {});
    auto* popup = Open<DailyRewardPopup>(DailyRewardPopup::kIdentifier);
    EXPECT_EQ(popup->mListDailyRewardItem.size(), 3u);
    EXPECT_EQ(popup->mListDailyRewardItemExtra.size(), 0u);
    EXPECT_FLOAT_EQ(popup->targetExtraPosition, 0.f);
    // Once every day is claimed only the doubled claim is offered; the last record repeats.
    for (int d = 0; d < 5; ++d) {
        if (d > 0) popup = NextDay(popup, d);
        // The first three days are claimed plainly for 100 each. From the fourth opening the last
        // record repeats and is claimed doubled, twice 200, which makes 700 in all.
        ClaimOnDay(popup, d >= 3);
    }
    EXPECT_EQ(Daily()->GetIndexDay(), 2);
    EXPECT_EQ(data->GetSoftCurrency(), 300 + 200 + 200);
}

TEST_F(DailyRewardPopupTest, TheCountdownShowsTheTimeToUtcMidnight) {
    SetNow(At(2026, 3, 10, 18, 56, 51));
    auto* popup = Open<DailyRewardPopup>(DailyRewardPopup::kIdentifier);
    ClaimOnDay(popup, true);
    // Claiming runs frames, so the time is set again, now without following them, to make the text
    // exact to the second.
    engine::Clock::SetUtcNow(At(2026, 3, 10, 18, 56, 51), false);
    Step();
    EXPECT_EQ(popup->TextNextClaim->text, "05:03:09");
    // At midnight the next day comes in while the popup stays open.
    engine::Clock::SetUtcNow(At(2026, 3, 10, 23, 59, 59), true);
    // The clock now follows the frames and goes from 23:59:59 to about 00:00:01.5, so the open
    // popup has to notice the new day on its own.
    StepSeconds(2.5f);
    EXPECT_TRUE(Daily()->CanClaimDailyReward());
    EXPECT_EQ(Daily()->GetIndexDay(), 1);
    EXPECT_TRUE(engine::ui::FindButton(popup->gameObject(), "ButtonClaimX2")->gameObject()->activeSelf());
}

// ---- The 7-day popup ----

TEST_F(DailyRewardPopupTest, TheSevenDayPopupShowsTheWeekOfTodayAndFillsTheBarPerDay) {
    calendar30 = MakeCalendar(30, {});
    DailyRewardManager::I()->SetData("");
    for (int d = 1; d <= 8; ++d) {
        // Clearing the flag stands in for a claim: the next check moves the index on, but nothing
        // is paid, so the balance is still 0 when the popup opens.
        Daily()->SetCanClaimDailyReward(false);
        SetNow(At(2026, 3, 10) + std::chrono::days(d));
        Daily()->CheckReset();
    }
    ASSERT_EQ(Daily()->GetIndexDay(), 8);  // day 9
    auto* popup = Open<DailyRewardPopupNew>(DailyRewardPopupNew::kIdentifier);
    EXPECT_TRUE(Daily()->UseDailyRewardPopupNew());
    EXPECT_FLOAT_EQ(popup->sizeXMaxProgressBar, 577.5f);
    EXPECT_FLOAT_EQ(popup->stepProgress, 27.5f);
    // Eight days lie before today, and each adds one step of 27.5, which gives 220 of the bar's
    // 577.5.
    EXPECT_FLOAT_EQ(popup->progressWidth, 8 * 27.5f);
    ASSERT_EQ(popup->listDailyRewardItem.size(), 7u);
    // Index 8 falls in the second week, which begins at index 7, so today is the second cell.
    EXPECT_EQ(popup->listDailyRewardItem[0]->dayIndex, 7);  // day 8
    EXPECT_TRUE(popup->listDailyRewardItem[1]->isToday);
    ASSERT_TRUE(Press(popup, "buttonClaimX2"));
    Step();
    EXPECT_EQ(data->GetSoftCurrency(), 200);
    EXPECT_TRUE(popup->listDailyRewardItem[1]->isClaimed);
}

TEST_F(DailyRewardPopupTest, TheSevenDayClaimPaysTheExtraAndMarksIt) {
    auto* popup = Open<DailyRewardPopupNew>(DailyRewardPopupNew::kIdentifier);
    for (int d = 0; d < 7; ++d) {
        if (d > 0) {
            popup->Pop();
            SetNow(At(2026, 3, 10) + std::chrono::days(d));
            popup = Open<DailyRewardPopupNew>(DailyRewardPopupNew::kIdentifier);
        }
        StepSeconds(DailyRewardPopupNew::kDelayNoThanks + 0.1f);
        ASSERT_TRUE(Press(popup, "buttonNoThank"));
        Step();
    }
    // Seven plain claims of 100 and one extra of 500. The 7-day calendar pays cash on day 3 as
    // well, unlike the 30-day one.
    EXPECT_EQ(data->GetSoftCurrency(), 700 + 500);
    EXPECT_TRUE(Daily()->GetStatusClaimExtraNew(0));
    EXPECT_FALSE(Daily()->GetStatusClaimExtraNew(1));
}

TEST_F(DailyRewardPopupTest, AShortSevenDayTableHidesMissingDaysAndKeepsAnEmptyBar) {
    calendar7 = MakeCalendar(3, {2});
    auto* popup = Open<DailyRewardPopupNew>(DailyRewardPopupNew::kIdentifier);
    // Three days are too few to give the bar a step width, so both the step and the filled width
    // stay 0.
    EXPECT_FLOAT_EQ(popup->stepProgress, 0.f);
    EXPECT_FLOAT_EQ(popup->progressWidth, 0.f);
    int shown = 0;
    for (auto& cell : popup->listDailyRewardItem) shown += cell->gameObject()->activeSelf();
    EXPECT_EQ(shown, 3);
    // A week past the table: no cell shows, and the last day repeats.
    for (int d = 1; d <= 8; ++d) {
        Daily()->SetCanClaimDailyReward(false);
        SetNow(At(2026, 3, 10) + std::chrono::days(d));
        Daily()->CheckReset();
    }
    popup->Pop();
    popup = Open<DailyRewardPopupNew>(DailyRewardPopupNew::kIdentifier);
    shown = 0;
    for (auto& cell : popup->listDailyRewardItem) shown += cell->gameObject()->activeSelf();
    // The index has moved to 8 by the 30-day calendar, but the second week begins at index 7 and
    // this table ends at 2, so no cell has a record.
    EXPECT_EQ(shown, 0);
    ASSERT_TRUE(Press(popup, "buttonClaimX2"));
    Step();
    // The claim still pays the table's last day, 100 doubled, although no cell is shown for it.
    EXPECT_EQ(data->GetSoftCurrency(), 200);
}

TEST_F(DailyRewardPopupTest, ASavedDayPastTheCalendarIsPaidAsItsLastDayOnce) {
    // 10 March 2026 is day 69, so the stored day counts as today and the waiting claim is kept.
    // Index 40 lies beyond the 30 records and is brought down to 29 on loading.
    DailyRewardManager::I()->SetData(R"({"CurrentDay":69,"CanClaimDailyReward":true,"IndexDay":40,"StatusClaim":[true]})");
    ASSERT_EQ(Daily()->GetIndexDay(), 29);
    auto* popup = Open<DailyRewardPopup>(DailyRewardPopup::kIdentifier);
    ClaimOnDay(popup, false);
    EXPECT_EQ(data->GetSoftCurrency(), 100);
    // The stored list held a single flag, so claiming had to lengthen it before marking index 29.
    EXPECT_TRUE(Daily()->GetStatusClaim(29));
    popup->ClickClaim(false);
    popup->ClickClaim(true);
    EXPECT_EQ(data->GetSoftCurrency(), 100);
}

TEST_F(DailyRewardPopupTest, TheClaimHandsItsListToTheRewardPopup) {
    // With this screen registered the popup hands its rewards over instead of granting them, and
    // the test screen only keeps the parameters it was given.
    uistack::RegisterScreen(GlobalInfo::UIRewardPopup);
    for (bool sevenDay : {false, true}) {
        SCOPED_TRACE(sevenDay);
        if (sevenDay) {
            // The first round has used up today's claim, so the 7-day popup needs a new day before
            // its button works.
            SetNow(At(2026, 3, 11));
            Daily()->CheckReset();
        }
        BaseUIMenu* popup = CanvasManager::Push(sevenDay ? DailyRewardPopupNew::kIdentifier : DailyRewardPopup::kIdentifier);
        ASSERT_TRUE(Press(popup, sevenDay ? "buttonClaimX2" : "ButtonClaimX2"));
        auto* reward = dynamic_cast<uistack::TestScreen*>(CanvasManager::IsSpecificUIShown(GlobalInfo::UIRewardPopup));
        ASSERT_NE(reward, nullptr);
        const auto& p = reward->lastParams;
        ASSERT_EQ(p.size(), 5u);
        const auto* list = KivFramework::UI::GetParam<std::vector<RewardDataSkin>>(p, 0);
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->empty());
        // The amount in the list is already doubled, so the receiver must not double it again.
        EXPECT_EQ((*list)[0].GetAmount(), 200);
        EXPECT_EQ(KivFramework::UI::GetParamText(p, 1), "daily_reward");
        EXPECT_EQ(KivFramework::UI::GetParamText(p, 2), popup->UIIdentifier);
        EXPECT_NE(KivFramework::UI::GetParam<std::function<void()>>(p, 3), nullptr);
        // The fallback is the opposite of the expected value, so a missing or wrongly typed
        // parameter fails the test instead of passing by chance.
        EXPECT_EQ(KivFramework::UI::GetParamOr<bool>(p, 4, sevenDay), !sevenDay);
        // The reward popup grants; nothing was granted here.
        EXPECT_EQ(data->GetSoftCurrency(), 0);
        // Both screens are closed, the upper one first, so the second round starts with neither
        // still shown.
        reward->Pop();
        popup->Pop();
    }
}
