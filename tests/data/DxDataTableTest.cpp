/*
 * Checks keyed lookup over an in-memory list of records: single and multiple matches, linear and
 * binary search, argument errors, copying and loading from JSON. Most tests build a small table
 * from a list of integer keys, search it, and compare positions or the tag each record got when it
 * was added. The key field is looked up by name on first use and then kept, so it matters whether
 * a test changes the key name before or after its first search.
 */
#include "data/DataAssets.h"
#include "data/DxDataTable.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    int key = 0;
    int tag = 0;  // position in the authored list, to tell equal keys apart
    std::string text;
    static const engine::FieldTable<Row>& Fields() {
        static const engine::FieldTable<Row> t{DX_FIELD(Row, key), DX_FIELD(Row, tag), DX_FIELD(Row, text)};
        return t;
    }
};

class RowTable : public DxDataTable<Row> {
public:
    RowTable() : DxDataTable("key") {}
    static const engine::FieldTable<RowTable>& Fields() {
        static const engine::FieldTable<RowTable> t{DX_FIELD(RowTable, primaryKeyName), DX_FIELD(RowTable, records)};
        return t;
    }
};

// Tags count up from 0, so a record's tag equals its index here. Keys go in as given, without
// sorting, so callers that reach a binary search must list them in ascending order.
RowTable Make(std::initializer_list<int> keys) {
    RowTable t;
    int i = 0;
    for (int k : keys) t.records.push_back({k, i++, ""});
    return t;
}

std::vector<int> Tags(const std::vector<Row*>& rows) {
    std::vector<int> out;
    for (auto* r : rows) out.push_back(r->tag);
    return out;
}

void ExpectError(const std::function<void()>& fn, TableSearchError::Kind kind, const std::string& param,
                 const std::string& message) {
    // Only TableSearchError is caught; another exception type leaves this helper and fails the
    // test. ADD_FAILURE does not throw, so a missing error is recorded and the test goes on.
    try {
        fn();
        ADD_FAILURE() << "no error for " << message;
    } catch (const TableSearchError& e) {
        EXPECT_EQ(e.kind(), kind);
        EXPECT_EQ(e.paramName(), param);
        EXPECT_EQ(std::string(e.what()), message);
    }
}

}  // namespace

TEST(DxDataTable, EmptyTableFindsNothing) {
    RowTable t;
    EXPECT_EQ(t.GetRecord(3), nullptr);
    EXPECT_EQ(t.GetRecordIndex(3), -1);
    EXPECT_FALSE(t.GetRecords(3).has_value());
    // -1 here is also ~0, the complement of insertion point 0.
    EXPECT_EQ(t.BinarySearch(0, 0, 7), -1);
}

TEST(DxDataTable, DuplicateKeysFirstInListOrderAndGetRecordsOrder) {
    RowTable t = Make({0, 2, 2, 2, 2, 2, 9});
    ASSERT_NE(t.GetRecord(2), nullptr);
    EXPECT_EQ(t.GetRecord(2)->tag, 1);
    EXPECT_EQ(t.GetRecordIndex(2), 1);
    // Binary search reports the match it lands on, not the first: with indexes 0 to 6 the first
    // midpoint is 3, which already holds key 2.
    EXPECT_EQ(t.BinarySearch(0, 7, 2), 3);
    auto rows = t.GetRecords(2);
    ASSERT_TRUE(rows.has_value());
    // The order follows from the hit at 3: the equal records below it come first, walking down (2,
    // 1), then the hit and those above it (3, 4, 5).
    EXPECT_EQ(Tags(*rows), (std::vector<int>{2, 1, 3, 4, 5}));
    EXPECT_EQ(Tags(*t.GetRecords(9)), std::vector<int>{6});
}

TEST(DxDataTable, BinarySearchMissGivesComplementOfInsertionPoint) {
    RowTable t = Make({1, 3, 5});
    const struct {
        // For 4, the keys 1 and 3 are smaller, so it would go in at index 2 and the result is ~2,
        // which is -3. The complement keeps a miss negative even at insertion point 0.
        int value, expected;
    } cases[] = {{4, ~2}, {0, ~0}, {6, ~3}, {1, 0}, {5, 2}};
    for (const auto& c : cases) EXPECT_EQ(t.BinarySearch(0, 3, c.value), c.expected) << c.value;
    EXPECT_EQ(t.BinarySearch(0, 3, 4), -3);
    EXPECT_FALSE(t.GetRecords(4).has_value());
}

TEST(DxDataTable, NormalSearchExaminesOnlyItsRange) {
    RowTable t = Make({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Start 2 with length 3 covers indexes 2 to 4, so key 4 is the last one seen, while 5 and 1
    // lie just outside.
    EXPECT_EQ(t.NormalSearch(2, 3, 4), 4);
    EXPECT_EQ(t.NormalSearch(2, 3, 5), -1);
    EXPECT_EQ(t.NormalSearch(2, 3, 1), -1);
    // A start equal to the record count is accepted when the length is 0.
    EXPECT_EQ(t.NormalSearch(10, 0, 1), -1);
}

TEST(DxDataTable, ArgumentChecksInOrderWithTheirMessages) {
    RowTable t = Make({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    using K = TableSearchError::Kind;
    for (bool binary : {false, true}) {
        auto search = [&](int index, int length) {
            // The returned lambda runs after this one has ended, so index and length are captured
            // by value.
            return [&t, binary, index, length] {
                if (binary) t.BinarySearch(index, length, 1);
                else t.NormalSearch(index, length, 1);
            };
        };
        // 8 + 3 is 11, past the 10 records, although each number is acceptable alone.
        ExpectError(search(8, 3), K::Argument, "", "index and length do not specify a valid range in array.");
        ExpectError(search(-1, 3), K::ArgumentOutOfRange, "index", "index is less than the lower bound of array.");
        // Both arguments are bad; the index is reported because it is checked first.
        ExpectError(search(-1, -1), K::ArgumentOutOfRange, "index", "index is less than the lower bound of array.");
        ExpectError(search(0, -1), K::ArgumentOutOfRange, "length", "Value has to be >= 0.");
    }
}

TEST(DxDataTable, UnresolvableKeyFailsTheComparison) {
    RowTable t = Make({1, 2});
    // No search has run yet, so this name is the one that gets resolved.
    t.primaryKeyName = "text";  // not an integer field
    EXPECT_FALSE(t.HasKeyField());
    ExpectError([&] { t.NormalSearch(0, 2, 1); }, TableSearchError::Kind::KeyUnresolved, "",
                "the key field 'text' is not an integer field of the record");
    try {
        // Binary search wraps a failure raised while comparing: the kind and message become
        // general, and the original text moves to cause(). The linear search above lets the same
        // error through unchanged.
        t.BinarySearch(0, 2, 1);
        ADD_FAILURE();
    } catch (const TableSearchError& e) {
        EXPECT_EQ(e.kind(), TableSearchError::Kind::InvalidOperation);
        EXPECT_EQ(std::string(e.what()), "Comparing threw an exception.");
        EXPECT_NE(e.cause().find("'text'"), std::string::npos);
    }
    // An empty search compares nothing.
    EXPECT_EQ(t.BinarySearch(0, 0, 1), -1);
}

TEST(DxDataTable, CopyIsDeepAndResolvesItsKeyAgain) {
    RowTable t = Make({4, 8});
    ASSERT_NE(t.GetRecord(8), nullptr);  // resolves the original's key
    t.primaryKeyName = "tag";            // the original keeps its resolved key...
    EXPECT_EQ(t.GetRecordIndex(8), 1);
    auto copy = CopyTable(t);  // ...the copy resolves "tag" afresh
    // By tag the copy holds 0 and 1, so 8 is missing and 1 is at index 1. Had it kept the
    // original's resolved key, 8 would be found at index 1.
    EXPECT_EQ(copy->GetRecordIndex(8), -1);
    EXPECT_EQ(copy->GetRecordIndex(1), 1);
    copy->records[0].text = "changed";
    EXPECT_EQ(t.records[0].text, "");
}

class DxDataTableLoad : public engine::testing::EngineTest {};

TEST_F(DxDataTableLoad, ReadsRecordsAndRefusesAKeyThatIsNoIntegerField) {
    auto j = *engine::ParseJson(R"({"primaryKeyName":"key","records":[{"key":5,"text":"a"},{"key":7}]})");
    auto t = DataAssets::Read<RowTable>(j, "DataTable/Rows");
    ASSERT_TRUE(t);
    // The JSON gives no tag, so the member keeps its default of 0.
    EXPECT_EQ(t->GetRecord(7)->tag, 0);
    EXPECT_EQ(t->GetRecord(5)->text, "a");

    // The record list is empty, so the refusal comes from checking the key name at load, not from
    // a failed comparison.
    auto bad = *engine::ParseJson(R"({"primaryKeyName":"nothing","records":[]})");
    EXPECT_FALSE(DataAssets::Read<RowTable>(bad, "DataTable/Rows"));
    EXPECT_TRUE(Log().Contains("'DataTable/Rows' has a bad value in field 'primaryKeyName'"));
}
