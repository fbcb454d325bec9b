// Stored "dailyreward" records that are broken, and the date text of the Christmas end.
#include "tests/features/DailyRewardFixture.h"

#include <functional>

using namespace std::chrono_literals;
using engine::Json;

// The tests take one valid record, change its JSON and pass the text through Load, so a failure
// points at the field that was changed. Load and the log come from the base fixture.
class DailyRewardRecordTest : public DailyRewardFixture {
protected:
    // A player on day 5 (claimed) on 10 March, who fixed the 30-day popup and stored Christmas.
    static Json ValidRecord() {
        // Indexes count from 0: day 5 claimed is IndexDay 4 with the first five of 30 claims true.
        // CurrentDay 70 is 10 March in a leap year, 31 + 29 + 10. It has to agree with the
        // fixture's clock, or loading would roll the record over to a new day, as the CurrentDay
        // case below does.
        DailyRewardManager::SaveGameData d;
        d.CurrentDay = 70;
        d.CanClaimDailyReward = false;
        d.IndexDay = 4;
        d.StatusClaim = std::vector<bool>(30, false);
        for (int i = 0; i < 5; ++i) d.StatusClaim[static_cast<size_t>(i)] = true;
        // Minus one is the counter's floor and also what an unusable number falls back to, as the
        // -50 and 1e300 cases show.
        d.CounterClaimDay = -1;
        d.StatusClaimExtra = {false, false, false, false};
        d.statusClaimExtraNew = {false, false, false, false, false};
        d.hasSetUseDailyRewardPopup = true;
        d.durationSecondHideEventNoel = "12/25/2024 00:00:00";
        d.hasSaveDurationEventNoel = true;
        return engine::ToJson(d);
    }
};

// Refusal covers malformed JSON such as "{{" and well-formed JSON that is not an object, such as
// "[]", "7" and "null". Both have to throw with no field changed.
TEST_F(DailyRewardRecordTest, TextThatIsNotARecordIsRefusedAndLeavesTheRecordAsItWas) {
    DailyRewardManager* m = Load(engine::DumpJson(ValidRecord()));
    // A copy, not a reference, so the comparison below still holds the old values if SetData
    // touches the record.
    const DailyRewardManager::SaveGameData before = m->Data();
    for (const std::string text : {"{{", "[]", "7", "null", "\xc3\x28", "{\"IndexDay\":"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(m->SetData(text), KivFramework::RecordLoadError);
        EXPECT_EQ(m->Data(), before);
    }
    // What the save system gives when no copy loads: a fresh calendar.
    m = Load("");
    // Empty text is not an error, unlike the texts above: the first day, index 0, is open to
    // claim. A record that merely lacks these fields gets index -1 and no claim instead.
    EXPECT_TRUE(m->CanClaimDailyReward());
    EXPECT_EQ(m->GetIndexDay(), 0);
    EXPECT_TRUE(m->Data().StatusClaim.empty());
}

// A field the manager does not know is skipped without a repair warning. It is not carried back
// out either: GetData equals the record as it was before the extra field was added.
TEST_F(DailyRewardRecordTest, AWholeRecordLoadsAsStored) {
    const Json valid = ValidRecord();
    Json withExtras = valid;
    withExtras["someLaterField"] = Json::array({1, 2});
    DailyRewardManager* m = Load(engine::DumpJson(withExtras));
    EXPECT_EQ(m->GetData(), valid);
    EXPECT_FALSE(Log().Contains("repaired"));
}

// Each case spoils one field, checks what replaces it and compares a neighbouring field with the
// stored original. An index or counter out of range moves to the nearest bound: 99 becomes 29 in a
// 30-day calendar, -9 becomes -1. A value of the wrong type, or a number as large as 1e300, falls
// back to the default.
TEST_F(DailyRewardRecordTest, EachBrokenFieldTakesItsDefaultAndTheRestIsKept) {
    const Json valid = ValidRecord();
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        std::function<void(const DailyRewardManager&)> check;
        // The key compared with the valid record after loading. It must name a field the case does
        // not change even indirectly: the CurrentDay case moves IndexDay, so it names StatusClaim.
        const char* untouched;
    };
    const Case cases[] = {
        {"day index past the calendar", [](Json& j) { j["IndexDay"] = 99; },
         [](const DailyRewardManager& m) { EXPECT_EQ(m.GetIndexDay(), 29); }, "StatusClaim"},
        {"day index below -1", [](Json& j) { j["IndexDay"] = -9; },
         [](const DailyRewardManager& m) { EXPECT_EQ(m.GetIndexDay(), -1); }, "StatusClaim"},
        {"day index as text", [](Json& j) { j["IndexDay"] = "4"; },
         [](const DailyRewardManager& m) { EXPECT_EQ(m.GetIndexDay(), -1); }, "StatusClaim"},
        {"day of the year out of range: the check rolls over",
         [](Json& j) { j["CurrentDay"] = 400; },
         [](const DailyRewardManager& m) {
             // The 400 is dropped and the day check then sees a new day: CurrentDay becomes
             // today's 70, the claim opens and the index moves from 4 to 5.
             EXPECT_EQ(m.GetCurrentDay(), 70);
             EXPECT_TRUE(m.CanClaimDailyReward());
             EXPECT_EQ(m.GetIndexDay(), 5);
         },
         "StatusClaim"},
        {"flag as text", [](Json& j) { j["hasSetUseDailyRewardPopup"] = "yes"; },
         [](const DailyRewardManager& m) { EXPECT_TRUE(m.HasSetUseDailyRewardPopup()); },  // migrated from the claims
         "IndexDay"},
        {"claims not a list", [](Json& j) { j["StatusClaim"] = Json::object(); },
         [](const DailyRewardManager& m) { EXPECT_TRUE(m.Data().StatusClaim.empty()); }, "IndexDay"},
        {"bad claim items", [](Json& j) { j["StatusClaim"] = Json::parse(R"([true, "x", null, 2])"); },
         [](const DailyRewardManager& m) {
             // Items are judged one by one and the length is kept: "x" and null turn false, the
             // non-zero number 2 turns true.
             EXPECT_EQ(m.Data().StatusClaim, (std::vector<bool>{true, false, false, true}));
         },
         "IndexDay"},
        {"absurdly long claims", [](Json& j) { j["StatusClaim"] = Json(std::vector<bool>(10000, true)); },
         [](const DailyRewardManager& m) {
             // A list of 10000 entries is cut to the limit and not thrown away, unlike a value
             // that is no list at all.
             EXPECT_EQ(m.Data().StatusClaim.size(), static_cast<size_t>(DailyRewardManager::kMaxListLength));
         },
         "IndexDay"},
        {"extra counter past the extras", [](Json& j) { j["CounterClaimDay"] = 99; },
         [](const DailyRewardManager& m) { EXPECT_EQ(m.GetCounterClaimDay(), 4); }, "IndexDay"},
        {"extra counter below -1", [](Json& j) { j["CounterClaimDay"] = -50; },
         [](const DailyRewardManager& m) { EXPECT_EQ(m.GetCounterClaimDay(), -1); }, "IndexDay"},
        {"extras not a list", [](Json& j) { j["statusClaimExtraNew"] = 5; },
         [](const DailyRewardManager& m) { EXPECT_TRUE(m.Data().statusClaimExtraNew.empty()); }, "StatusClaimExtra"},
        {"date that does not parse", [](Json& j) { j["durationSecondHideEventNoel"] = "next Christmas"; },
         [](const DailyRewardManager& m) {
             // Unreadable text is emptied, and the end then counts as long past: -1e10 seconds is
             // more than 300 years ago.
             EXPECT_EQ(m.Data().durationSecondHideEventNoel, "");
             EXPECT_LT(m.GetTimeEventNoel(), -1e10);
             EXPECT_TRUE(m.Data().hasSaveDurationEventNoel);  // the event stays over
         },
         "IndexDay"},
        {"date as a number", [](Json& j) { j["durationSecondHideEventNoel"] = 1735084800; },
         [](const DailyRewardManager& m) { EXPECT_EQ(m.Data().durationSecondHideEventNoel, ""); }, "IndexDay"},
        {"huge number", [](Json& j) { j["CounterClaimDay"] = 1e300; },
         [](const DailyRewardManager& m) { EXPECT_EQ(m.GetCounterClaimDay(), -1); }, "IndexDay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so damage does not add up from one to the next.
        Json j = valid;
        c.breakIt(j);
        DailyRewardManager* m = Load(engine::DumpJson(j));
        c.check(*m);
        EXPECT_EQ(m->GetData()[c.untouched], valid[c.untouched]);
        EXPECT_TRUE(Log().Contains("dailyreward: repaired", engine::LogLevel::Warning));
        // Without this, the warning of one case would satisfy the check of the next.
        Log().Clear();
    }
}

// The claim flag stays false because CurrentDay is still present and equal to today's 70, so no
// rollover opens a new claim. The index falls to -1, and the 30 stored claims are kept.
TEST_F(DailyRewardRecordTest, MissingFieldsTakeTheirDefaults) {
    Json j = ValidRecord();
    for (const char* key : {"CanClaimDailyReward", "IndexDay", "StatusClaimExtra", "durationSecondHideEventNoel"})
        j.erase(key);
    DailyRewardManager* m = Load(engine::DumpJson(j));
    EXPECT_EQ(m->GetIndexDay(), -1);
    EXPECT_FALSE(m->CanClaimDailyReward());
    EXPECT_TRUE(m->Data().StatusClaimExtra.empty());
    EXPECT_LT(m->GetTimeEventNoel(), -1e10);
    EXPECT_EQ(m->Data().StatusClaim.size(), 30u);
}

// The upper bounds come from the calendars. With both tables null an index of 40 is kept, where
// the 30-day calendar would lower it to 29. They are cleared before Load so that the record is
// read without them.
TEST_F(DailyRewardRecordTest, WithoutTheCalendarsIndexesAreKept) {
    ConfigDataManager::configDailyReward = nullptr;
    ConfigDataManager::configDailyRewardNew = nullptr;
    Json j = ValidRecord();
    j["IndexDay"] = 40;
    j["CounterClaimDay"] = 3;
    DailyRewardManager* m = Load(engine::DumpJson(j));
    EXPECT_EQ(m->GetIndexDay(), 40);
    EXPECT_EQ(m->GetCounterClaimDay(), 3);
    EXPECT_TRUE(m->ListIdExtraDaily().empty());
}

// Text without a zone is taken as UTC, and an offset is subtracted: 07:00+07:00 gives 00:00, and
// 19:00-0500 on the 24th gives midnight of the 25th. In the slash form the month comes first, so
// 1/2/2025 is 2 January; 12 AM is hour 0 and 11:30 pm is 23:30.
TEST_F(DailyRewardRecordTest, DateTextIsReadTolerantly) {
    const DateTime christmas = At(2024, 12, 25, 0);
    struct Case {
        const char* text;
        // No value means the text is refused. Impossible parts such as 29 February 2023, hour 24
        // or minute 60 are not rolled over into the next valid time.
        std::optional<DateTime> expected;
    };
    const Case cases[] = {
        {"2024-12-25T00:00:00Z", christmas},
        {"2024-12-25T00:00:00", christmas},
        {"2024-12-25 00:00:00", christmas},
        {"2024-12-25", christmas},
        {"2024-12-25T00:00", christmas},
        {" 2024-12-25T00:00:00Z\n", christmas},
        {"2024-12-25T00:00:00.0000000Z", christmas},
        {"2024-12-25T00:00:00.25Z", christmas + 250ms},
        {"2024-12-25T07:00:00+07:00", christmas},
        {"2024-12-24T19:00:00-0500", christmas},
        {"12/25/2024 00:00:00", christmas},
        {"12/25/2024 12:00:00 AM", christmas},
        {"12/24/2024 11:30:00 pm", At(2024, 12, 24, 23, 30)},
        {"1/2/2025", At(2025, 1, 2, 0)},
        {"", std::nullopt},
        {"next Christmas", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2024-12-25T24:00:00", std::nullopt},
        {"2024-12-25T00:60:00", std::nullopt},
        {"2024-12-25T00:00:00Zjunk", std::nullopt},
        {"2024-12-25T00:00:00+99:00", std::nullopt},
        {"12/25/2024 13:00:00 PM", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"9999-12-31T00:00:00Z", At(9999, 12, 31, 0)},  // the last day of the calendar
        {"1600-01-01", At(1600, 1, 1, 0)},
        {"2024-12-25T00:00:00.", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DailyRewardManager::ParseDateTime(c.text), c.expected);
    }
    EXPECT_FALSE(DailyRewardManager::ParseDateTime(std::string(100, '1')));
    // The written form is padded to two digits and uses hour 00 for midnight, with no AM or PM.
    // The round trip below proves that the parser accepts what the formatter writes.
    EXPECT_EQ(DailyRewardManager::FormatDateTime(christmas), "12/25/2024 00:00:00");
    EXPECT_EQ(DailyRewardManager::FormatDateTime(At(1999, 1, 2, 3, 4, 5)), "01/02/1999 03:04:05");
    EXPECT_EQ(DailyRewardManager::ParseDateTime(DailyRewardManager::FormatDateTime(At(1999, 1, 2, 3, 4, 5))),
              At(1999, 1, 2, 3, 4, 5));

    // The ISO text earlier versions stored still reads, and is written back month-first; text
    // whose time the month-first form cannot hold is kept as stored.
    const struct {
        const char* stored;
        const char* kept;
    } stored[] = {
        {"2024-12-25T00:00:00Z", "12/25/2024 00:00:00"},
        {"12/25/2024 00:00:00", "12/25/2024 00:00:00"},
        {"2024-12-25T00:00:00.25Z", "2024-12-25T00:00:00.25Z"},
    };
    // One day before Christmas leaves 24 * 3600 = 86400 seconds. The row with .25 leaves 86400.25,
    // which the tolerance of 0.5 still admits.
    SetNow(At(2024, 12, 24, 0));
    for (const auto& c : stored) {
        SCOPED_TRACE(c.stored);
        Json j = ValidRecord();
        j["durationSecondHideEventNoel"] = c.stored;
        DailyRewardManager* m = Load(engine::DumpJson(j));
        EXPECT_NEAR(m->GetTimeEventNoel(), 86400.0, 0.5);
        EXPECT_EQ(m->GetData()["durationSecondHideEventNoel"], c.kept);
    }
    // Rewriting a readable date in the other form does not count as a repair, so no warning may
    // appear.
    EXPECT_FALSE(Log().Contains("repaired"));
}
