// The framework's array wrapper and the game's "Items" wrapper.
#include "foundation/FrameworkJsonHelper.h"
#include "foundation/JsonHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A record with a default of -1, so that a count missing from the JSON can be told apart from a
// real 0.
struct Rule {
    std::string eventName;
    int count = -1;
    // Maps JSON member names to fields for the reader and writer. The table is a function-local
    // static, built on first use and shared by later calls.
    static const engine::FieldTable<Rule>& Fields() {
        static const engine::FieldTable<Rule> t{engine::F("eventName", &Rule::eventName),
                                                engine::F("count", &Rule::count)};
        return t;
    }
};

TEST(FrameworkJsonHelper, WrapsTheTextAsAnArrayMember) {
    EXPECT_EQ(KivFramework::JsonHelper::WrapArray("[1,2]"), "{ \"array\": [1,2]}");
}

// An empty array is a success with no elements, which differs from a failed parse. The last bad
// text, [1]} , {, closes the wrapper object early and leaves a second object behind it, so it
// checks that trailing content is rejected.
TEST(FrameworkJsonHelper, GetJsonArray) {
    using KivFramework::JsonHelper;
    EXPECT_EQ(JsonHelper::getJsonArray<int>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
    auto empty = JsonHelper::getJsonArray<int>("[]");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    // Not a JSON array: the failure reaches the caller.
    for (const char* bad : {"", "not json", "{\"a\": 1}", "null", "[1, 2", "\"[]\"", "[1]} , {"})
        EXPECT_FALSE(JsonHelper::getJsonArray<int>(bad).has_value()) << bad;
}

TEST(FrameworkJsonHelper, ArrayOfRecords) {
    // One bad member does not fail the whole read: the record keeps its default and the path of
    // the member is collected here.
    engine::ReadErrors errs;
    auto rules = KivFramework::JsonHelper::getJsonArray<Rule>(
        R"([{"eventName":"level_win","count":2},{"eventName":"open","extra":true},{"count":"x"}])", &errs);
    ASSERT_TRUE(rules.has_value());
    ASSERT_EQ(rules->size(), 3u);
    EXPECT_EQ((*rules)[0].eventName, "level_win");
    EXPECT_EQ((*rules)[0].count, 2);
    EXPECT_EQ((*rules)[1].eventName, "open");
    EXPECT_EQ((*rules)[1].count, -1);  // missing: default kept, unknown member ignored
    EXPECT_EQ((*rules)[2].count, -1);  // wrong type: default kept and reported
    // The path starts with the wrapper's member name, then the zero-based index. The unknown
    // member "extra" and the missing count are not reported.
    EXPECT_EQ(errs.paths, (std::vector<std::string>{"array[2].count"}));
}

TEST(GameJsonHelper, ItemsRoundTrip) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1, 2}), R"({"Items":[1,2]})");
    // Pretty printing changes just the whitespace, so the text must read back to the same values.
    const std::string pretty = JsonHelper::ToJson(std::vector<int>{1, 2}, true);
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    EXPECT_EQ(JsonHelper::FromJson<int>(pretty), (std::vector<int>{1, 2}));

    auto rules = JsonHelper::FromJson<Rule>(JsonHelper::ToJson(std::vector<Rule>{{"a", 1}, {"b", 2}}));
    ASSERT_TRUE(rules.has_value());
    ASSERT_EQ(rules->size(), 2u);
    EXPECT_EQ((*rules)[1].eventName, "b");

    // Here the caller passes the wrapper itself, so a bare array fails, as does an object without
    // Items or one whose Items is not an array.
    for (const char* bad : {"", "[1]", "{}", R"({"Items":3})"})
        EXPECT_FALSE(JsonHelper::FromJson<int>(bad).has_value()) << bad;
}

}  // namespace
