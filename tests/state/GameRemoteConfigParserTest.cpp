// Each string-coded remote value, good and malformed.
#include "engine/testing/Harness.h"
#include "foundation/RemoteValueText.h"
#include "state/GameRemoteConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using ParserTest = engine::testing::EngineTest;
// One byte past the limit, so it is the shortest text that counts as too long. It holds digits and
// no separator, so adding it to a text lengthens the last field instead of creating new ones.
const std::string kHuge(RemoteValueText::kMaxTextBytes + 1, '7');

// An empty text and an unreadable level are different results: the first gives level -1 without a
// log line, the second gives no level and logs a warning. With "off" the number is not used, so
// "off;5" gives no level and stays quiet.
TEST_F(ParserTest, EventNoel) {
    const struct {
        std::string text;
        std::optional<int> level;  // none: keep the current level
        bool warns;
    } cases[] = {
        {"", -1, false},
        {"on;7", 7, false},
        {"on; 12 ", 12, false},
        {"yes;-3", -3, false},  // only "off" switches it off
        {"off;5", std::nullopt, false},
        {"off;-1", std::nullopt, false},
        {"on;x", std::nullopt, true},
        {"on", std::nullopt, true},
        {"on;", std::nullopt, true},
        {"on;99999999999", std::nullopt, true},
        {"on;7.5", std::nullopt, true},
        {"on;" + kHuge, std::nullopt, true},
    };
    for (const auto& c : cases) {
        // The check below looks at the whole log, so a warning left over from one row would fail
        // the next quiet row.
        Log().Clear();
        EXPECT_EQ(GameRemoteConfig::ParseEventNoel(c.text), c.level) << c.text.substr(0, 20);
        EXPECT_EQ(!Log().Lines().empty(), c.warns) << c.text.substr(0, 20);
    }
}

// Fields count by position, not by name: field 1 sets the first flag and field 3 the second, which
// is why "x;on;y;on;extra" sets both. A text that ends early, such as "main;on", still sets the
// flag it reaches.
TEST_F(ParserTest, SnowFlake) {
    const struct {
        const char* text;
        std::optional<bool> inMain, inUINotMain;
    } cases[] = {
        {"main;on;gameplay;off", true, false},
        {"main;off;gameplay;on", false, true},
        {"x;on;y;on;extra", true, true},
        {"main;ON;gameplay;yes", std::nullopt, std::nullopt},  // other words leave the flags alone
        {"main;on", true, std::nullopt},
        {"main;on;gameplay", true, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {";;;", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto flags = GameRemoteConfig::ParseSnowFlake(c.text);
        EXPECT_EQ(flags.inMain, c.inMain) << c.text;
        EXPECT_EQ(flags.inUINotMain, c.inUINotMain) << c.text;
    }
    // A text over the limit is refused as a whole: field 1 is a readable "on", yet no flag is set.
    // On an optional this checks that it is empty, so a stored false would fail too.
    EXPECT_FALSE(GameRemoteConfig::ParseSnowFlake("main;on;g;on" + kHuge).inMain);
}

// Pairs read before the first bad one are kept, and nothing after it is read: "3;2;;;5;5" gives
// only {3, 2}. The number in the error is the index of the field where the bad pair begins, so
// "3;2;4;x" reports 2 although the unreadable text is in field 3.
TEST_F(ParserTest, HeroTrial) {
    const struct {
        const char* text;
        std::vector<HeroTrialData> pairs;
        const char* error;  // the logged error, or nullptr
    } cases[] = {
        {"", {}, nullptr},
        {"3;2", {{3, 2}}, nullptr},
        {"3;2;4;1", {{3, 2}, {4, 1}}, nullptr},
        {" 5 ; -1 ", {{5, -1}}, nullptr},
        {"3;2;4;x", {{3, 2}}, "hero_trial: Value Wrong: 2"},
        {"x;2;4;1", {}, "hero_trial: Value Wrong: 0"},
        {"3;2;4", {{3, 2}}, "hero_trial: Value Wrong: 2"},  // a dangling card has no amount
        {"3;2;", {{3, 2}}, "hero_trial: Value Wrong: 2"},
        {"3;2;;;5;5", {{3, 2}}, "hero_trial: Value Wrong: 2"},
        {"1.5;2", {}, "hero_trial: Value Wrong: 0"},
    };
    for (const auto& c : cases) {
        Log().Clear();
        EXPECT_EQ(GameRemoteConfig::ParseHeroTrial(c.text), c.pairs) << c.text;
        if (c.error) {
            EXPECT_TRUE(Log().Contains(c.error, engine::LogLevel::Error)) << c.text;
            // Exactly one error shows that parsing stops at the first bad pair instead of
            // reporting later ones as well.
            EXPECT_EQ(Log().Errors().size(), 1u) << c.text;
        } else {
            EXPECT_TRUE(Log().Errors().empty()) << c.text;
        }
    }
    EXPECT_TRUE(GameRemoteConfig::ParseHeroTrial(kHuge).empty());
}

// The second argument is the field's index after splitting, and each field is read on its own. In
// "on;x;5" field 1 is unreadable and gives 0, while field 2 still gives 5. A missing field also
// counts as 0.
TEST_F(ParserTest, ConvertOfferFields) {
    const struct {
        const char* text;
        int revive, booster;
    } cases[] = {
        {"on;3;4", 3, 4}, {"off", 0, 0}, {"on;x;5", 0, 5}, {"on;;", 0, 0}, {"on;2", 2, 0}, {"", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameRemoteConfig::ParseConvertOfferField(c.text, 1), c.revive) << c.text;
        EXPECT_EQ(GameRemoteConfig::ParseConvertOfferField(c.text, 2), c.booster) << c.text;
    }
    EXPECT_EQ(GameRemoteConfig::ParseConvertOfferField("on;" + kHuge, 1), 0);
}

// Entry i of "start" is paired with entry i of "step". Two empty lists are a valid, empty table,
// but a missing list or an entry of the wrong type brings back the whole default table. 1e10 is a
// number, yet it does not fit an int, so it is refused in the same way.
TEST_F(ParserTest, LevelBoss) {
    const LevelBossSchedule::Ranges kDefault{{15, 10}, {50, 20}};
    const struct {
        std::string text;
        LevelBossSchedule::Ranges ranges;
    } cases[] = {
        {"", kDefault},
        {R"({"start":[15,50],"step":[10,20]})", kDefault},
        {R"({"start":[10],"step":[5]})", {{10, 5}}},
        {R"({"start":[1,2,3],"step":[4]})", {{1, 4}}},  // up to the shorter list
        {R"({"start":[],"step":[]})", {}},
        {R"({"start":[1,1,9],"step":[2,3,4]})", {{1, 2}, {9, 4}}},  // a repeated start is skipped
        {R"({"start":[15]})", kDefault},  // a list is missing
        {R"({"start":["a"],"step":[1]})", kDefault},
        {R"({"start":[1e10],"step":[1]})", kDefault},
        {R"({"start":1,"step":2})", kDefault},
        {"[1,2]", kDefault},
        {"not json", kDefault},
        {R"({"start":[1,)", kDefault},
        {std::string(50, '[') + std::string(50, ']'), kDefault},
        {kHuge, kDefault},
    };
    for (const auto& c : cases) EXPECT_EQ(GameRemoteConfig::ParseLevelBoss(c.text), c.ranges) << c.text.substr(0, 40);
}

// A missing member gives an empty list, whereas a mistyped one restores the defaults of both
// lists: {"day":[1]} brings back level 15 as well as the two days.
TEST_F(ParserTest, TournamentDayOpen) {
    const struct {
        std::string text;
        std::vector<int> level;
        std::vector<std::string> day;
    } cases[] = {
        {"", {15}, {"T7", "CN"}},
        {R"({ "level":[15],"day":["T7","CN"]})", {15}, {"T7", "CN"}},
        {R"({"level":[20,3],"day":["T2"]})", {20, 3}, {"T2"}},
        {R"({"level":[]})", {}, {}},  // empty lists are settled when the windows are computed
        {R"({})", {}, {}},
        {R"({"level":"x"})", {15}, {"T7", "CN"}},
        {R"({"day":[1]})", {15}, {"T7", "CN"}},
        {"garbage", {15}, {"T7", "CN"}},
        {kHuge, {15}, {"T7", "CN"}},
    };
    for (const auto& c : cases) {
        const auto data = GameRemoteConfig::ParseTournamentDayOpen(c.text);
        EXPECT_EQ(data.level, c.level) << c.text.substr(0, 40);
        EXPECT_EQ(data.day, c.day) << c.text.substr(0, 40);
    }
}

TEST_F(ParserTest, TextHelpers) {
    using V = std::vector<std::string_view>;
    // Empty fields are kept, so positions stay reliable: three separators give four fields, the
    // last one empty.
    EXPECT_EQ(RemoteValueText::Split("a;;b;"), (V{"a", "", "b", ""}));
    EXPECT_EQ(RemoteValueText::Split(""), (V{""}));
    // 10000 separators would make 10001 fields; the result is cut at the cap instead.
    EXPECT_EQ(RemoteValueText::Split(std::string(10000, ';')).size(), RemoteValueText::kMaxFields);
    // The whole field has to be a number. Spaces around it and a leading plus are accepted, but a
    // space inside, an exponent or a hex prefix is not. 2147483648 is one above the largest int
    // and gives no value instead of wrapping.
    const struct {
        const char* text;
        std::optional<int> value;
    } ints[] = {{"12", 12},          {" -7 ", -7},       {"+3", 3},        {"2147483647", 2147483647},
                {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt}, {"1e3", std::nullopt},
                {"", std::nullopt},  {"-", std::nullopt}, {"0x10", std::nullopt}, {"1 2", std::nullopt}};
    for (const auto& c : ints) EXPECT_EQ(RemoteValueText::ParseInt(c.text), c.value) << c.text;
    // 1e39 is beyond the largest float, about 3.4e38, and gives no value, as do "inf" and "nan".
    // Exact comparison works here because 1.5, 30 and -0.25 have exact binary forms.
    const struct {
        const char* text;
        std::optional<float> value;
    } numbers[] = {{"1.5", 1.5f},       {" +30 ", 30.f},        {"-0.25", -0.25f},     {"", std::nullopt},
                   {"1,5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e39", std::nullopt},
                   {"3x", std::nullopt}};
    for (const auto& c : numbers) EXPECT_EQ(RemoteValueText::ParseFloat(c.text), c.value) << c.text;
}

}  // namespace
