/*
 * Checks the sheet reader step by step, from splitting one line up to a download served by a
 * loopback server. Text is cut into cells, the cells form a grid, the grid is trimmed to a table,
 * and the table's rows become records by matching header names to fields. The download case runs
 * that whole path and receives its records in a callback. The last case reads the same record type
 * from the JSON of a sheet asset.
 */
#include "data/RewardRankingRecord.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "tools/GSheetTableAsset.h"
#include "tools/ReadGoogleSheet.h"

#include <gtest/gtest.h>

namespace {

using engine::testing::HttpReply;
using engine::testing::LoopbackHttpServer;
using Cells = std::vector<std::string>;

class ReadGoogleSheetTest : public engine::testing::EngineTest {};

TEST_F(ReadGoogleSheetTest, LinesSplitIntoEmptyQuotedAndPlainCells) {
    const struct {
        const char* line;
        Cells cells;
    } cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},  // no cell after a final comma
        {"\"x, y\",\"say \"\"hi\"\"\"", {"x, y", "say \"\"hi\"\""}},
        {",a", {"", "a"}},
        {"a\r", {"a", ""}},
        {"\"\",b", {"\"\"", "b"}},    // nothing between the quotes: plain text
        {"\"a\"\"b", {"a", "\"b"}},   // no closing quote after the pair: the cell ends before it
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadGoogleSheet::SplitCsvLine(c.line), c.cells) << c.line;
}

TEST_F(ReadGoogleSheetTest, TheGridIsOneLargerAndTheTableDropsTheExtraColumnAndRow) {
    // Three lines and two header columns give a grid of four rows by three columns, the extra ones
    // filled with empty cells.
    const auto grid = ReadGoogleSheet::SplitCsvGrid("id,name\n1,\"say \"\"hi\"\"\"\n2");
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[0], (Cells{"id", "name", ""}));
    // Doubled quotes come back single here, whereas SplitCsvLine leaves the pair as it stands.
    EXPECT_EQ(grid[1], (Cells{"1", "say \"hi\"", ""}));
    EXPECT_EQ(grid[3], (Cells{"", "", ""}));
    const auto table = ReadGoogleSheet::GetTable("id,name\n1,\"say \"\"hi\"\"\"\n2");
    EXPECT_EQ(table, (ReadGoogleSheet::Rows{{"id", "name"}, {"1", "say \"hi\""}, {"2", ""}}));
}

TEST_F(ReadGoogleSheetTest, RecordsFillByHeaderNameFromTwoRowsBelowIt) {
    // Row 1 is not read; the unknown column is ignored; the first empty first cell ends the records.
    const auto rows = ReadGoogleSheet::GetTable("id,rankReward,colour\nnotes\n1,5,red\n2,7,blue\n,9\n3,1\n");
    std::vector<std::string> problems;
    // The header is row 0, so reading starts at row 2: ids 1 and 2 are taken, ",9" stops the loop,
    // and id 3 is never reached.
    const auto records = ReadGoogleSheet::Fill<RewardRankingRecord>(rows, 0, problems);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].id, 2);
    EXPECT_EQ(records[1].rankReward, 7);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'colour'"), std::string::npos) << problems[0];
}

TEST_F(ReadGoogleSheetTest, ADownloadCallsBackWithItsTextAndATimeOutNever) {
    LoopbackHttpServer server([](const engine::testing::HttpExchange& ex) {
        HttpReply r = HttpReply::Text("id\n\n4\n");
        if (ex.path == "/slow") r.delaySeconds = 2;
        return r;
    });
    SheetSyncSettings s;
    s.host = server.BaseUrl();
    s.workbook = "WB";
    std::vector<RewardRankingRecord> got;
    int calls = 0;
    // The count is checked straight after the call, so the callback must have run before FillData2
    // returns.
    ReadGoogleSheet::FillData2<RewardRankingRecord>(
        s, 3,
        [&](std::vector<RewardRankingRecord> records) {
            ++calls;
            got = std::move(records);
        },
        0);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, 4);

    // The reply takes 2 seconds against a limit of 0.3, so the count must stay at the 1 left by
    // the first download.
    ReadGoogleSheet::LoadWebClient3(server.BaseUrl() + "/slow", [&](const std::string&) { ++calls; }, 0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Log().Contains("Time out!", engine::LogLevel::Error));
    server.Stop();
}

TEST_F(ReadGoogleSheetTest, ASheetAssetReadsItsPlaceAndRecords) {
    GSheetTableAsset<RewardRankingRecord> asset;
    EXPECT_EQ(asset.ggDataIndex, 1);
    ASSERT_TRUE(engine::FromJsonText(R"({"ggSheetId":"WB","ggGridId":7,"records":[{"id":3}]})", asset));
    EXPECT_EQ(asset.ggSheetId, "WB");
    EXPECT_EQ(asset.ggGridId, 7);
    ASSERT_EQ(asset.records.size(), 1u);
    EXPECT_EQ(asset.records[0].id, 3);
}

}  // namespace
