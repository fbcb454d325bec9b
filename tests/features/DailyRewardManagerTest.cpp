/*
 * Checks the daily reward's saved record and the rules that move it from day to day. Most tests
 * set the UTC clock, load a record or let CheckReset compare the day, and then use the fixture's
 * Claim to do what a popup would do. A new day moves the calendar index only if the previous
 * reward was claimed, and the index stops at the last record. Other tests cover the claim lists,
 * the stored Christmas end date and the way through the save file and its backup. The manager is
 * shared state, so a test that needs a clean record loads an empty text first.
 */
#include "data/DataAssets.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/SaveGameManager.h"
#include "foundation/Utility.h"
#include "tests/features/DailyRewardFixture.h"
#include "tests/foundation/SaveFileDamage.h"

#include <functional>

using namespace std::chrono_literals;
using KivFramework::SaveGameManager;
using KivFramework::Utility;

class DailyRewardManagerTest : public DailyRewardFixture {};

TEST_F(DailyRewardManagerTest, FirstLaunchOffersDayOneAtOnce) {
    int raised = 0;
    // Subscribed before Load, since the one expected notification is raised while loading.
    DailyRewardManager::EventUpdateNotifyDailyReward.Add([&] { ++raised; });
    DailyRewardManager* m = Load("");
    EXPECT_TRUE(m->CanClaimDailyReward());
    EXPECT_EQ(m->GetIndexDay(), 0);
    // 31 days of January, 29 of February and 10 of March make 70.
    EXPECT_EQ(m->GetCurrentDay(), 70);  // 10 March of a leap year
    EXPECT_FALSE(m->CanClaimExtraDailyReward());
    // The counter is an index into the extra flags, so -1 means that no extra day has been reached
    // yet.
    EXPECT_EQ(m->GetCounterClaimDay(), -1);
    EXPECT_EQ(m->ListIdExtraDaily(), (std::vector<int>{7, 14, 21, 28}));
    EXPECT_FALSE(m->HasSetUseDailyRewardPopup());
    EXPECT_TRUE(m->DataChanged());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(DailyRewardManager::IsDataLoaded);

    std::vector<std::string> keys;
    const engine::Json j = m->GetData();
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // Pins both the spelling and the order of the saved keys. The order is that of writing, not
    // alphabetical, and the mix of capital and small first letters is part of the format: a
    // renamed key would no longer match records already saved.
    EXPECT_EQ(keys, (std::vector<std::string>{"CurrentDay", "CanClaimDailyReward", "IndexDay", "StatusClaim",
                                              "CanClaimExtraDailyReward", "CounterClaimDay", "StatusClaimExtra",
                                              "canClaimExtraDailyRewardNew", "statusClaimExtraNew",
                                              "useDailyRewardPopupNew", "hasSetUseDailyRewardPopup",
                                              "durationSecondHideEventNoel", "hasSaveDurationEventNoel"}));
}

TEST_F(DailyRewardManagerTest, TheSameUtcDayChangesNothing) {
    DailyRewardManager* m = Load("");
    Claim();
    // This is a copy, so later changes to the manager's record cannot alter it and the comparison
    // is a real one.
    const DailyRewardManager::SaveGameData before = m->Data();
    int raised = 0;
    DailyRewardManager::EventUpdateNotifyDailyReward.Add([&] { ++raised; });
    // Claim has marked the record as changed; without clearing the mark, the check below could not
    // tell whether CheckReset set it.
    m->SetDataChanged(false);
    SetNow(At(2024, 3, 10, 23, 59, 59));
    m->CheckReset();
    EXPECT_EQ(m->Data(), before);
    EXPECT_FALSE(m->DataChanged());
    EXPECT_EQ(raised, 0);
}

TEST_F(DailyRewardManagerTest, TheCalendarMovesOnlyAfterAClaimAndAtMostOneDayPerDay) {
    struct Step {
        int day;  // days after 10 March
        bool claim;
        int indexDay;  // offered after that day's check
    };
    // Day offsets need not be consecutive. Offset 2 is left unclaimed, so offsets 3 and 4 still
    // offer index 2; after the claim on offset 4 the jump to offset 9 moves the index by one, to
    // 3, and not by five.
    const Step steps[] = {
        {0, true, 0},  {1, true, 1},  {2, false, 2},  // day 3 left unclaimed...
        {3, false, 2}, {4, true, 2},                   // ...is offered again until claimed
        {9, true, 3},                                  // five days away: day 4, nothing skipped
        {10, true, 4},
    };
    DailyRewardManager* m = Load("");
    for (const auto& s : steps) {
        SCOPED_TRACE(s.day);
        SetNow(At(2024, 3, 10) + std::chrono::days(s.day));
        m->CheckReset();
        EXPECT_TRUE(m->CanClaimDailyReward());
        EXPECT_EQ(m->GetIndexDay(), s.indexDay);
        if (s.claim) Claim();
    }
    // Five claims were made, on offsets 0, 1, 4, 9 and 10, and they fill flags 0 to 4 without a
    // gap. The length of 30 comes from Claim, which lengthens the list to the calendar's size.
    EXPECT_EQ(m->Data().StatusClaim,
              (std::vector<bool>{true, true, true, true, true, false, false, false, false, false, false, false, false,
                                 false, false, false, false, false, false, false, false, false, false, false, false,
                                 false, false, false, false, false}));
}

TEST_F(DailyRewardManagerTest, DaysWithAnExtraOfferItOnceEach) {
    DailyRewardManager* m = Load("");
    for (int d = 0; d < 14; ++d) {
        SetNow(At(2024, 3, 10) + std::chrono::days(d));
        m->CheckReset();
        // Offsets count from 0, so 6 is calendar day 7 and 13 is day 14, the first two days with
        // an extra.
        const bool extraDay = d == 6 || d == 13;
        EXPECT_EQ(m->CanClaimExtraDailyReward(), extraDay) << d;
        if (extraDay) {
            // The counter names the extra on offer: day 7 uses flag 0 and day 14 uses flag 1.
            EXPECT_EQ(m->GetCounterClaimDay(), d == 6 ? 0 : 1) << d;
        }
        Claim();
    }
    EXPECT_EQ(m->Data().StatusClaimExtra, (std::vector<bool>{true, true, false, false}));
}

TEST_F(DailyRewardManagerTest, TheLastRecordRepeatsAndItsExtraIsOfferedOnce) {
    // Assigned in place before Load: the configuration pointer already points at this member, so
    // the manager sees three days with one extra on the last.
    calendar30 = MakeCalendar(3, {3});
    DailyRewardManager* m = Load("");
    for (int d = 0; d < 3; ++d) {
        SetNow(At(2024, 3, 10) + std::chrono::days(d));
        m->CheckReset();
        Claim();
    }
    EXPECT_EQ(m->GetIndexDay(), 2);
    EXPECT_EQ(m->Data().StatusClaimExtra, std::vector<bool>{true});
    for (int d = 3; d < 6; ++d) {
        SCOPED_TRACE(d);
        SetNow(At(2024, 3, 10) + std::chrono::days(d));
        m->CheckReset();
        EXPECT_TRUE(m->CanClaimDailyReward());
        EXPECT_EQ(m->GetIndexDay(), 2);
        // The counter went one past the only extra: there is no such cell, so nothing is granted.
        EXPECT_EQ(m->GetCounterClaimDay(), 1);
        // Reading past the one-element list answers false, which alone would look like an extra
        // not yet taken. Claim therefore also compares the counter with the number of extras, and
        // 1 is not below 1, so it leaves the extra list alone.
        EXPECT_FALSE(m->GetStatusClaimExtra(1));
        Claim();
        EXPECT_EQ(m->Data().StatusClaimExtra, std::vector<bool>{true});
    }
}

TEST_F(DailyRewardManagerTest, ANewDayBeginsAtUtcMidnightAndAcrossNewYear) {
    struct Case {
        const char* name;
        DateTime from, to;
        bool newDay;
    };
    // In the last row 10 March 2024 is day 70 of a leap year, and 11 March 2025 is 31 + 28 + 11 =
    // 70 too, so a full year passes without counting as a new day.
    const Case cases[] = {
        {"one second before midnight", At(2024, 3, 10, 0, 0, 0), At(2024, 3, 10, 23, 59, 59), false},
        {"midnight", At(2024, 3, 10, 23, 59, 59), At(2024, 3, 11, 0, 0, 0), true},
        {"leap New Year's Eve to New Year", At(2024, 12, 31, 23), At(2025, 1, 1, 0, 0, 1), true},
        {"New Year's Eve to New Year", At(2023, 12, 31, 23), At(2024, 1, 1, 0, 0, 0), true},
        // Only the day of the year is compared.
        {"the same day number a year later", At(2024, 3, 10), At(2025, 3, 11), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(c.from);
        // Loading an empty text starts the record again, so every case begins unclaimed at index 0
        // on its own start date.
        DailyRewardManager* m = Load("");
        Claim();
        SetNow(c.to);
        m->CheckReset();
        EXPECT_EQ(m->CanClaimDailyReward(), c.newDay);
        // Each case has claimed its first day, so a new day moves the index from 0 to 1 and the
        // same day leaves it at 0.
        EXPECT_EQ(m->GetIndexDay(), c.newDay ? 1 : 0);
        EXPECT_EQ(m->GetCurrentDay(), DailyRewardManager::DayOfYear(c.to));
    }
    EXPECT_EQ(DailyRewardManager::DayOfYear(At(2024, 12, 31)), 366);
    EXPECT_EQ(DailyRewardManager::DayOfYear(At(2023, 12, 31)), 365);
    EXPECT_EQ(DailyRewardManager::DayOfYear(At(2025, 1, 1)), 1);
}

TEST_F(DailyRewardManagerTest, TheCountdownRunsToTheNextUtcMidnight) {
    struct Case {
        DateTime now;
        double seconds;
        const char* text;
    };
    // From 18:56:51 to midnight is 5 h 3 min 9 s, or 18189 seconds. Exactly at midnight the answer
    // is the whole coming day, 86400, and not 0. Half a second is shown as one second, because the
    // text rounds up.
    const Case cases[] = {
        {At(2024, 3, 10, 18, 56, 51), 5 * 3600 + 3 * 60 + 9, "05:03:09"},
        {At(2024, 3, 10, 0, 0, 0), 86400, "24:00:00"},
        {At(2024, 12, 31, 23, 59, 59) + 500ms, 0.5, "00:00:01"},
    };
    DailyRewardManager* m = Load("");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetNow(c.now);
        EXPECT_DOUBLE_EQ(m->NextResetRemainSeconds(), c.seconds);
        EXPECT_EQ(Utility::TimeFormat(static_cast<float>(m->NextResetRemainSeconds())), c.text);
    }
}

TEST_F(DailyRewardManagerTest, TheChristmasEndIsStoredOnceAsMonthFirstText) {
    DailyRewardManager* m = Load("");
    // 1e10 seconds is more than 300 years, so a record without a stored date gives a remainder far
    // below that of any real past Christmas.
    EXPECT_LT(m->GetTimeEventNoel(), -1e10);  // none stored: long over

    // Already past Christmas: the stored end is still 25 December of the current year, not of the
    // next, so the remainder is minus five days.
    SetNow(At(2024, 12, 30, 0));
    m->SetDataChanged(false);
    m->SaveTimeEventNoel();
    EXPECT_TRUE(m->DataChanged());
    EXPECT_EQ(m->Data().durationSecondHideEventNoel, "12/25/2024 00:00:00");
    EXPECT_TRUE(m->Data().hasSaveDurationEventNoel);
    EXPECT_DOUBLE_EQ(m->GetTimeEventNoel(), -5 * 86400.0);

    // A second call in another year keeps the first date and does not mark the record, so calling
    // it repeatedly costs no write.
    SetNow(At(2025, 6, 1));
    m->SetDataChanged(false);
    m->SaveTimeEventNoel();
    EXPECT_FALSE(m->DataChanged());
    EXPECT_EQ(m->Data().durationSecondHideEventNoel, "12/25/2024 00:00:00");

    SetNow(At(2024, 12, 1, 0));
    // Sends the record through text and back, so the month-first date is parsed again; midnight on
    // 1 December is 24 days before the end.
    m = Load(engine::DumpJson(m->GetData()));
    EXPECT_DOUBLE_EQ(m->GetTimeEventNoel(), 24 * 86400.0);
}

TEST_F(DailyRewardManagerTest, ThePopupChoiceIsFixedAtLoadForPlayersWhoClaimedBefore) {
    struct Case {
        const char* name;
        std::vector<bool> claims, extrasNew;
        bool hasSet, useNew;
    };
    // Any claimed day fixes the choice, and a claimed 7-day extra then selects the new popup.
    // Without a claimed day the choice stays open, even if an extra is flagged, as in the third
    // row.
    const Case cases[] = {
        {"claims and a 7-day extra", {true, false}, {false, true}, true, true},
        {"claims, no 7-day extra", {true}, {false}, true, false},
        {"no claims", {false, false}, {true}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DailyRewardManager::SaveGameData d;
        d.StatusClaim = c.claims;
        d.statusClaimExtraNew = c.extrasNew;
        DailyRewardManager* m = Load(engine::ToJsonText(d));
        EXPECT_EQ(m->HasSetUseDailyRewardPopup(), c.hasSet);
        EXPECT_EQ(m->UseDailyRewardPopupNew(), c.useNew);
    }
    // A choice already fixed stays.
    DailyRewardManager::SaveGameData d;
    d.StatusClaim = {true};
    d.hasSetUseDailyRewardPopup = true;
    d.useDailyRewardPopupNew = true;
    // This record has no 7-day extra, so working the choice out again would give false; true shows
    // that the stored choice was kept.
    EXPECT_TRUE(Load(engine::ToJsonText(d))->UseDailyRewardPopupNew());
}

TEST_F(DailyRewardManagerTest, ClaimListsAnswerFalseOutsideAndGrowOnly) {
    DailyRewardManager* m = Load("");
    EXPECT_FALSE(m->GetStatusClaim(0));  // empty
    // An empty list does not count as fully claimed, although no flag in it is false.
    EXPECT_FALSE(m->GetStatusClaimAll());
    EXPECT_FALSE(m->GetStatusClaimAllNew());

    m->SetDataChanged(false);
    m->AddStatusClaim(20);
    EXPECT_TRUE(m->DataChanged());
    for (int i = 0; i < 20; ++i) m->SetStatusClaim(i);
    // Lengthening from 20 to 30 keeps the flags already set and adds unclaimed ones, which the
    // reads at 19 and 20 show on either side of the join.
    m->AddStatusClaim(30);
    ASSERT_EQ(m->Data().StatusClaim.size(), 30u);
    EXPECT_TRUE(m->GetStatusClaim(19));
    EXPECT_FALSE(m->GetStatusClaim(20));
    m->AddStatusClaim(30);
    m->AddStatusClaim(5);  // never shortens
    EXPECT_EQ(m->Data().StatusClaim.size(), 30u);
    // Covers one below the start, one past the end and a very large index; reading must neither
    // fail nor lengthen the list.
    for (int i : {-1, 30, 1 << 30}) EXPECT_FALSE(m->GetStatusClaim(i)) << i;

    for (int i = 20; i < 30; ++i) m->SetStatusClaim(i);
    EXPECT_TRUE(m->GetStatusClaimAll());
    EXPECT_FALSE(m->GetStatusClaimAllNew());  // 30 flags, the 7-day calendar has 35 days
    // Both popups share this one list. The 7-day calendar needs 35 flags, so five more must be
    // added and set before it counts as complete.
    m->AddStatusClaim(35);
    for (int i = 30; i < 35; ++i) m->SetStatusClaim(i);
    EXPECT_TRUE(m->GetStatusClaimAllNew());

    m->SetDataChanged(false);
    m->AddStatusClaimExtra(4);
    m->AddStatusClaimExtraNew(5);
    EXPECT_FALSE(m->DataChanged());  // the two extra lists lengthen without a write
    EXPECT_EQ(m->Data().StatusClaimExtra.size(), 4u);
    // Five flags exist by now but none is set, so the length of the list alone does not count as
    // having an extra.
    EXPECT_FALSE(m->HasGetAnyExtraNew());
    m->SetStatusClaimExtraNew(2);
    EXPECT_TRUE(m->DataChanged());
    EXPECT_TRUE(m->HasGetAnyExtraNew());
    EXPECT_TRUE(m->GetStatusClaimExtraNew(2));
    EXPECT_FALSE(m->GetStatusClaimExtraNew(7));

    m->SetDataChanged(false);
    m->SetStatusClaim(-1);
    // kMaxListLength is itself the first index refused. Both this call and the negative one leave
    // the record unmarked and write one log line each, which makes the count of 2 below.
    m->SetStatusClaimExtra(DailyRewardManager::kMaxListLength);
    EXPECT_FALSE(m->DataChanged());
    EXPECT_EQ(Log().Count("dailyreward: no "), 2u);
}

TEST_F(DailyRewardManagerTest, SettersStoreAndMarkTheRecord) {
    DailyRewardManager* m = Load("");
    struct Case {
        const char* name;
        std::function<void()> op;
        std::function<bool()> effect;
    };
    // The rows run in this order on one manager, so results build on the loaded state: the counter
    // goes from -1 to 0 and the index from 0 to 1.
    const Case cases[] = {
        {"CanClaimDailyReward", [&] { m->SetCanClaimDailyReward(false); }, [&] { return !m->CanClaimDailyReward(); }},
        {"CanClaimExtraDailyReward", [&] { m->SetCanClaimExtraDailyReward(true); },
         [&] { return m->CanClaimExtraDailyReward(); }},
        {"AddCounterClaimDay", [&] { m->AddCounterClaimDay(); }, [&] { return m->GetCounterClaimDay() == 0; }},
        {"AddIndexDay", [&] { m->AddIndexDay(); }, [&] { return m->GetIndexDay() == 1; }},
        {"UseDailyRewardPopupNew", [&] { m->SetUseDailyRewardPopupNew(true); },
         [&] { return m->UseDailyRewardPopupNew(); }},
        {"HasSetUseDailyRewardPopup", [&] { m->SetHasSetUseDailyRewardPopup(true); },
         [&] { return m->HasSetUseDailyRewardPopup(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each row, otherwise the mark left by the row before would hide a setter
        // that forgets to set it.
        m->SetDataChanged(false);
        c.op();
        EXPECT_TRUE(c.effect());
        EXPECT_TRUE(m->DataChanged());
    }
    // The index holds at the last record, and at the first of an empty calendar.
    for (int i = 0; i < 40; ++i) m->AddIndexDay();
    // Forty steps from index 1 would reach 41, but the index holds at 29, the last of 30 records.
    EXPECT_EQ(m->GetIndexDay(), 29);
    // The manager reads the calendar through the pointer at each step, so emptying the member
    // takes effect without a new load, and the index falls back to 0.
    calendar30.configNormal.clear();
    m->AddIndexDay();
    EXPECT_EQ(m->GetIndexDay(), 0);
}

TEST_F(DailyRewardManagerTest, TheRecordSurvivesTheSaveFileIntoAFreshEngine) {
    engine::PlayerPrefs::SetString("didu", "device-key");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    DailyRewardManager* m = Mgr();
    m->RegisterSaveData();
    SaveGameManager::I()->Load(true, false, true);
    // Eight days of check and claim, 10 to 17 March, leave the index at 7 and take the first extra
    // on the way.
    for (int d = 0; d < 8; ++d) {
        SetNow(At(2024, 3, 10) + std::chrono::days(d));
        m->CheckReset();
        Claim();
    }
    // These calls fill the fields that the claims above do not touch, so the comparison after
    // loading covers them with values other than their defaults.
    m->AddStatusClaimExtraNew(5);
    m->SetStatusClaimExtraNew(0);
    m->SetHasSetUseDailyRewardPopup(true);
    m->SetUseDailyRewardPopupNew(true);
    m->SaveTimeEventNoel();
    const engine::Json before = m->GetData();
    ASSERT_TRUE(SaveGameManager::I()->Save(true, false, true));
    // A successful save clears the changed mark.
    EXPECT_FALSE(m->DataChanged());

    Restart();
    SetNow(At(2024, 3, 17, 20));  // the same UTC day as the last claim
    // The clock and the TimeServer come before the load, because loading already compares the
    // stored day with today. On a later date the record would move on and no longer equal the
    // saved one.
    PlaceTimeServer();
    DailyRewardManager* again = Mgr();
    again->RegisterSaveData();
    SaveGameManager::I()->Load(true, false, true);
    EXPECT_EQ(again->GetData(), before);
    EXPECT_EQ(again->GetIndexDay(), 7);
    EXPECT_FALSE(again->CanClaimDailyReward());
    // From 20:00 on 17 March to midnight on 25 December is 282 days and 4 hours.
    EXPECT_DOUBLE_EQ(again->GetTimeEventNoel(),
                     std::chrono::duration<double>(At(2024, 12, 25, 0) - At(2024, 3, 17, 20)).count());
    EXPECT_EQ(again->DateTimeEventNoel(), At(2024, 12, 25, 0));

    SetNow(At(2024, 3, 18, 0));  // and the next day
    again->CheckReset();
    EXPECT_TRUE(again->CanClaimDailyReward());
    // Day 8 was claimed before the save, so the restored claim state lets the next midnight move
    // the index from 7 to 8.
    EXPECT_EQ(again->GetIndexDay(), 8);
}

// A stored record that is not JSON at all gets the backup file's copy instead of a new calendar.
TEST_F(DailyRewardManagerTest, AnUnreadableStoredRecordLoadsTheBackupsCopy) {
    engine::PlayerPrefs::SetString("didu", "device-key");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    DailyRewardManager* m = Mgr();
    m->RegisterSaveData();
    SaveGameManager::I()->Load(true, false, true);
    for (int d = 0; d < 3; ++d) {
        SetNow(At(2024, 3, 10) + std::chrono::days(d));
        m->CheckReset();
        Claim();
    }
    m->SetHasSetUseDailyRewardPopup(true);
    const engine::Json before = m->GetData();
    ASSERT_TRUE(SaveGameManager::I()->Save(true, false, true));
    // The replacement text breaks off in the middle of a value, so it cannot be parsed and nothing
    // of it can be used.
    fctest::DamageSavedRecord(DailyRewardManager::kSaveName, R"({"IndexDay":2,"StatusClaim":[tr)");

    engine::Engine::Reset();
    // Still 12 March, the day of the last claim, so the check made on loading leaves the backup's
    // record as it was and it can be compared whole.
    SetNow(At(2024, 3, 12, 20));  // the day of the last claim
    PlaceTimeServer();
    DailyRewardManager* again = Mgr();
    again->RegisterSaveData();
    SaveGameManager::I()->Load(true, false, true);
    EXPECT_EQ(again->GetData(), before);
    EXPECT_EQ(again->GetIndexDay(), 2);
    // The failure is still logged as an error, although the backup supplied the record.
    EXPECT_TRUE(Log().Contains("\"dailyreward\" could not be loaded", engine::LogLevel::Error));
}

TEST_F(DailyRewardManagerTest, TheRepeatingCheckNoticesTheNextDay) {
    DailyRewardManager* m = Load("");
    Claim();
    // The coroutine repeats CheckReset at one-second intervals. The fixture's clock does not
    // follow the frames, so the day changes only where the test sets it.
    m->StartCoroutine(m->CRCheckReset(1.f));
    Step();
    EXPECT_FALSE(m->CanClaimDailyReward());
    SetNow(At(2024, 3, 11, 0, 0, 1));
    // Half a second longer than the interval, so at least one check falls after the new date was
    // set.
    StepSeconds(1.5f);
    EXPECT_TRUE(m->CanClaimDailyReward());
    EXPECT_EQ(m->GetIndexDay(), 1);
}

TEST_F(DailyRewardManagerTest, WithoutATimeServerTheDeviceClockIsRead) {
    // SetUp has placed a TimeServer; the restart drops it and places no new one, which leaves the
    // device clock as the source.
    Restart();
    SetNow(At(2024, 3, 10));
    DailyRewardManager* m = Load("");
    EXPECT_TRUE(m->CanClaimDailyReward());
    EXPECT_EQ(m->GetCurrentDay(), 70);
    EXPECT_TRUE(Log().Contains("no TimeServer", engine::LogLevel::Warning));
}

TEST_F(DailyRewardManagerTest, ThePackagedCalendarsNumberTheirDaysAndGiveTheirExtrasOnMilestoneDays) {
    // From here on the configuration pointers lead to the packaged tables and no longer to the
    // fixture's calendars. Load must come after this, because the list of extra days is built from
    // the calendar in use.
    DataAssets::RegisterLoaders();
    bool loaded = false;
    ConfigDataManager::I()->Init([&loaded] { loaded = true; });
    ASSERT_TRUE(loaded);
    const auto& month = ConfigDataManager::configDailyReward->configNormal;
    const auto& week = ConfigDataManager::configDailyRewardNew->configNormal;
    ASSERT_EQ(month.size(), 30u);
    // The 7-day popup pages by week, so it shows the whole week of the 30th day.
    ASSERT_GE(week.size(), 35u);
    for (size_t i = 0; i < week.size(); ++i) EXPECT_EQ(week[i].id, static_cast<int>(i) + 1);

    DailyRewardManager* m = Load("");
    EXPECT_EQ(m->ListIdExtraDaily(), (std::vector<int>{7, 14, 21, 30}));
    std::vector<int> extraDays;
    for (int day = 1; day <= 30; ++day) {
        SCOPED_TRACE(day);
        ASSERT_TRUE(m->CanClaimDailyReward());
        // Today is the record whose id is IndexDay + 1.
        EXPECT_EQ(m->GetIndexDay(), day - 1);
        EXPECT_EQ(month[static_cast<size_t>(m->GetIndexDay())].id, day);
        if (m->CanClaimExtraDailyReward()) extraDays.push_back(day);
        Claim();
        // Moves the clock to the day after the one just claimed: after day 1 it is 11 March at
        // noon. The check that follows prepares the next round, so the loop ends with day 31
        // already on offer.
        SetNow(At(2024, 3, 10) + std::chrono::hours(24 * day));
        m->CheckReset();
    }
    EXPECT_EQ(extraDays, (std::vector<int>{7, 14, 21, 30}));
    // Day 31 offers the last record again; its extra has been given, so the counter is past the list.
    EXPECT_EQ(m->GetIndexDay(), 29);
    // Four extras use counters 0 to 3, so 4 lies just past the list.
    EXPECT_EQ(m->GetCounterClaimDay(), 4);
}
